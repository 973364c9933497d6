#pragma once

#include <QWidget>

// One page of the window. A screen reader meets it as a grouping named by
// its heading and reminder, and a page that another covers is hidden, so that
// it is not read through the one in front.
class Page : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // This page hides while `front` is shown over it, and shows again after.
    void liesUnder(QWidget *front);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_front = nullptr;
};
