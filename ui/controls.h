#pragma once

#include "box.h"
#include "caption.h"

#include <QLineEdit>
#include <QRgb>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

class QWidget;

// The window's fixed controls are rows of tables; this builds one row. A
// label lies beneath every other control of its parent.
namespace controls {

enum class Kind {
    Label,   // caption on a coloured ground, text from the top
    Button,  // push button; with a background it paints in that colour
    Display, // single-line box only the program writes
};

struct Row {
    Kind kind;
    std::string_view name;
    content::Box box;
    QStringView text = {};
    double points;
    Qt::Alignment align = Qt::AlignLeft;
    bool wrap = false;
    std::optional<QRgb> textColour = std::nullopt; // none: the platform's default
    std::optional<QRgb> background = std::nullopt; // none: a standard control
    bool border = false;
};

// What Kind::Display builds. A screen reader is told its value with its unit,
// which the box does not show, and names it with its label. Its value is
// drawn as a Caption, as a CaptionLabel's, in a face of look::unscaledFont().
class Display : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    void setUnit(const QString &unit) { m_unit = unit; }
    void setLabel(const QString &label) { m_label = label; }
    // "70 %" where the box shows "70"; empty while the box is.
    QString spokenValue() const { return text().isEmpty() ? QString() : text() + m_unit; }
    // "Respuestas correctas: 14", or the label alone while there is no value.
    QString spokenName() const
    {
        const QString value = spokenValue();
        return value.isEmpty() ? m_label : m_label + QStringLiteral(": ") + value;
    }
    Caption caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_unit;
    QString m_label;
};

QWidget *make(const Row &row, QWidget *parent);

// Builds every row of a table on the parent and hands the widgets back in
// the rows' order.
template <std::size_t N> std::array<QWidget *, N> make(const Row (&rows)[N], QWidget *parent)
{
    std::array<QWidget *, N> built{};
    for (std::size_t i = 0; i < N; ++i)
        built[i] = make(rows[i], parent);
    return built;
}

// Where the row of that name stands in its table, worked out as the program
// is compiled: a name the table lacks stops the build.
template <std::size_t N> consteval std::size_t rowOf(const Row (&rows)[N], std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (rows[i].name == name)
            return i;
    }
    throw "the table has no row of that name";
}

} // namespace controls
