#pragma once

#include "grading.h"
#include "question_bank.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QMessageBox;
class QPushButton;
class Page;
class QuestionPanel;
namespace controls {
class Display;
}

enum class SessionState { Answering, Graded };

// The one window of the evaluation: the first page, the continuation page
// `CONTINUACION` above it, and the handlers of their buttons.
class Form1 : public QWidget {
    Q_OBJECT

public:
    // What the window asks of the desktop; tests put in their own, so that no
    // test waits on a modal box or ends the test run.
    struct Platform {
        std::function<void(const QString &title, const QString &text)> showMessage;
        std::function<void()> beep;
        std::function<void()> quit;
        static Platform desktop();
    };

    // The client area, in pixels before any scale, the screen's or the
    // window's own (look::scale()).
    static constexpr QSize ClientSize{1118, 640};
    static const QString ProductName;
    static const QString InstructionsText;
    // The load step's modal box: OK only, no icon.
    static std::unique_ptr<QMessageBox> makeMessageBox(const QString &title, const QString &text);

    explicit Form1(Platform platform = Platform::desktop(), QWidget *parent = nullptr);

    // The Load handler: runs once, before the window is first shown.
    void load();

    SessionState sessionState() const { return m_sessionState; }
    std::int16_t correctCount() const { return m_correctCount; }
    std::int16_t incorrectCount() const { return m_incorrectCount; }
    QuestionPanel *panel(int n) const { return m_panels[std::size_t(n - 1)]; }
    QWidget *firstPage() const;
    QWidget *continuationPage() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void command4Click();
    void command5Click();
    void validarClick();
    void salirClick();

    void buildFirstPage();
    void buildContinuationPage();
    int visiblePage() const;
    void focusFirstOf(int page);

    Platform m_platform;
    SessionState m_sessionState = SessionState::Answering;
    std::int16_t m_correctCount = 0;
    std::int16_t m_incorrectCount = 0;

    std::array<QuestionPanel *, content::QuestionBank::Count> m_panels{};
    Page *m_firstPage = nullptr;
    Page *m_continuation = nullptr;
    QPushButton *m_validar = nullptr;
    QPushButton *m_salir = nullptr;
    controls::Display *m_correctDisplay = nullptr;
    controls::Display *m_incorrectDisplay = nullptr;
    controls::Display *m_percentageDisplay = nullptr;
    QLabel *m_correctLabel = nullptr;
    QLabel *m_outOfLabel = nullptr;
    QLabel *m_gradeMessage = nullptr;
    bool m_shownBefore = false;
    // Tab order of each page, in reading order; a panel stands for its choices.
    std::array<QList<QWidget *>, 2> m_tabOrder;
};
