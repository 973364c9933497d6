#pragma once

#include <QLineEdit>
#include <QRect>
#include <QRgb>
#include <QString>
#include <optional>
#include <string_view>

class QWidget;

// The window's fixed controls are rows of tables; this builds one row.
namespace controls {

enum class Kind {
    Label,   // caption on a coloured ground, text from the top
    Button,  // push button; with a background it paints in that colour
    Display, // single-line box only the program writes
};

struct Row {
    Kind kind;
    std::string_view name;
    QRect box;
    QStringView text;
    double points;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    std::optional<QRgb> textColour = std::nullopt; // none: the platform's default
    std::optional<QRgb> background = std::nullopt; // none: a standard control
    bool border = false;
};

// What Kind::Display builds. A screen reader is told its value with its unit,
// which the box does not show, and names it with its label.
class Display : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    void setUnit(const QString &unit) { m_unit = unit; }
    // "70 %" where the box shows "70"; empty while the box is.
    QString spokenValue() const { return text().isEmpty() ? QString() : text() + m_unit; }

private:
    QString m_unit;
};

QWidget *make(const Row &row, QWidget *parent);

// Labels and pictures lie beneath every other control of their parent,
// pictures lowest.
void lowerLabels(QWidget *parent);

} // namespace controls
