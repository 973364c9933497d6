#include "window_system.h"

#include <QString>
#include <QWidget>
#include <windows.h>
// After windows.h, whose types it uses.
#include <commctrl.h>

namespace desktop {

namespace {

HWND handleOf(const QWidget &widget)
{
    return reinterpret_cast<HWND>(widget.internalWinId());
}

// A title bar with the system menu and its close box, on a thin border that
// does not resize: no minimise or maximise box.
constexpr Qt::WindowFlags CloseBoxOnly = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;

// The system commands that take a window from its place or size. A title-bar
// drag is SC_MOVE too, and Win+Up and Win+Down are SC_MAXIMIZE and SC_MINIMIZE.
constexpr UINT RefusedCommands[] = {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE};

bool isRefused(WPARAM command)
{
    // The low four bits are Windows' own.
    for (UINT refused : RefusedCommands) {
        if ((command & 0xFFF0) == refused)
            return true;
    }
    return false;
}

// Runs ahead of Qt's own window procedure, which hands WM_SYSCOMMAND to no
// event filter: refuses the commands before Windows carries them out (Qt
// would hear of a move only once it had happened), and shows the window
// again when something minimised it without them.
LRESULT CALLBACK refuseCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR)
{
    if (message == WM_SYSCOMMAND && isRefused(wParam))
        return 0;
    if (message == WM_SIZE && wParam == SIZE_MINIMIZED)
        PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    return DefSubclassProc(window, message, wParam, lParam);
}

class WindowsWindowSystem : public QtWindowSystem {
public:
    void askCloseBoxOnly(QWidget &window) override
    {
        window.setWindowFlags((window.windowFlags() & Qt::WindowType_Mask) | CloseBoxOnly);
    }

    void holdStill(QWidget &window, std::function<void()>) override
    {
        // Qt tells every move and resize, which the pin answers: only what
        // Windows does before telling is left to refuse here.
        askCloseBoxOnly(window);
        // The system menu left with Close alone, as the title bar is, and
        // without the separator that stood above it. Restore stays allowed,
        // so that nothing can keep the window minimised.
        if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(window.winId()), FALSE)) {
            for (UINT refused : RefusedCommands)
                DeleteMenu(menu, refused, MF_BYCOMMAND);
            DeleteMenu(menu, SC_RESTORE, MF_BYCOMMAND);
            if (GetMenuState(menu, 0, MF_BYPOSITION) & MF_SEPARATOR)
                DeleteMenu(menu, 0, MF_BYPOSITION);
        }
        SetWindowSubclass(reinterpret_cast<HWND>(window.winId()), &refuseCommands, 0, 0);
    }

    // The whole window rectangle, as Qt places it: Windows 10 and 11 count
    // their invisible resizing borders in it, so that the window fitted with
    // it is whole on the screen wherever the pin puts it.
    std::optional<QMargins> frameOf(const QWidget &widget) const override
    {
        const HWND handle = handleOf(widget);
        RECT frame{};
        RECT client{};
        POINT origin{};
        if (!handle || !GetWindowRect(handle, &frame) || !GetClientRect(handle, &client) ||
            !ClientToScreen(handle, &origin))
            return std::nullopt;
        const qreal ratio = widget.devicePixelRatioF();
        return QMargins(qRound((origin.x - frame.left) / ratio),
                        qRound((origin.y - frame.top) / ratio),
                        qRound((frame.right - origin.x - client.right) / ratio),
                        qRound((frame.bottom - origin.y - client.bottom) / ratio));
    }
};

} // namespace

std::unique_ptr<WindowSystem> makeNativeWindowSystem(const QString &platform)
{
    if (platform != QLatin1String("windows"))
        return nullptr;
    return std::make_unique<WindowsWindowSystem>();
}

} // namespace desktop
