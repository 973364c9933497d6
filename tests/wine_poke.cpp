// Asks the program's shown window, from another process as Windows' shell
// and other programs would, to move, resize, minimise and maximise, and
// checks that it stays as it is. Run by wine_desktop.py; prints what failed,
// exits with the number of failures.
#include <cstdio>
#include <cwchar>
#include <windows.h>

namespace {

constexpr wchar_t TitleStart[] = L"EVALUACION DE LA UNIDAD DE HISTORIA";

BOOL CALLBACK findWindow(HWND window, LPARAM found)
{
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window) && std::wcsncmp(title, TitleStart, std::wcslen(TitleStart)) == 0) {
        *reinterpret_cast<HWND *>(found) = window;
        return FALSE;
    }
    return TRUE;
}

bool samePlace(HWND window, const RECT &expected)
{
    RECT now{};
    GetWindowRect(window, &now);
    return EqualRect(&now, &expected) && !IsIconic(window) && !IsZoomed(window);
}

int failures = 0;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::printf("FAIL: %s\n", what);
        ++failures;
    }
}

// A refused command returns at once; one carried out starts Windows' own
// move or size loop, which waits for the keyboard.
bool commandReturns(HWND window, WPARAM command)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_SYSCOMMAND, command, 0, SMTO_ABORTIFHUNG, 2000,
                               &result) != 0;
}

} // namespace

int main()
{
    HWND window = nullptr;
    EnumWindows(findWindow, reinterpret_cast<LPARAM>(&window));
    if (!window) {
        std::printf("FAIL: no window titled %ls...\n", TitleStart);
        return 1;
    }
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    check((style & WS_SYSMENU) && !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)),
          "the frame has a minimise or maximise box or a resizing border");
    RECT home{};
    GetWindowRect(window, &home);

    check(commandReturns(window, SC_MOVE) && samePlace(window, home), "SC_MOVE moved it");
    check(commandReturns(window, SC_SIZE) && samePlace(window, home), "SC_SIZE resized it");
    SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    Sleep(500);
    check(samePlace(window, home), "SC_MAXIMIZE maximised it");
    SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Sleep(500);
    check(samePlace(window, home), "SC_MINIMIZE minimised it");

    // What another program does without the commands: put back.
    ShowWindow(window, SW_MINIMIZE);
    Sleep(2000);
    check(samePlace(window, home), "ShowWindow(SW_MINIMIZE) left it minimised");
    SetWindowPos(window, nullptr, home.left + 50, home.top + 40, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(2000);
    check(samePlace(window, home), "SetWindowPos left it moved");
    SetWindowPos(window, nullptr, 0, 0, home.right - home.left - 100, home.bottom - home.top - 100,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(2000);
    check(samePlace(window, home), "SetWindowPos left it resized");
    return failures;
}
