#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace content {
struct Box;
struct Passage;
} // namespace content

// A picture stretched to its box, from the decoded image at the screen's own
// scale so that it stays sharp at any scale. It lies beneath every other
// control of its page, the labels included.
class PictureView : public QWidget {
    Q_OBJECT

public:
    PictureView(int page, const content::Box &box, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_page;
    QImage m_shown;
};

// One page's reading area: its picture, its passages' boxes in one place
// above it, and the buttons that open them. On the first page the indicator
// label names the questions of the open passage.
class PassageViewer : public QObject {
    Q_OBJECT

public:
    // indicator is null on the page that has none.
    PassageViewer(int page, QWidget *pageWidget, QLabel *indicator);

    // Builds the first page's indicator, empty until a passage opens.
    static QLabel *makeIndicator(QWidget *firstPage);

    // The buttons, then the passage boxes (only the open one takes focus).
    QList<QWidget *> focusOrder() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A passage of the page, with its button and its box.
    struct Reading {
        const content::Passage *passage;
        QPushButton *button;
        QPlainTextEdit *box;
    };

    void open(const content::Passage &passage, QPushButton *button);

    QLabel *m_indicator;
    // Whether the last press on a button or box was the mouse's, not a key's.
    bool m_pressedByMouse = false;
    std::vector<Reading> m_readings;
};
