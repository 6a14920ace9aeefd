#pragma once
// The two control classes of every generated row: a fixed-size field and a caption-less box.
// A box only says that its ticked state changed; the window that owns the row decides what
// that means for the fields of the row.
#include <QCheckBox>
#include <QColor>
#include <QLineEdit>

namespace distorsia::app {

// A single-line edit of 50 x 19 pixels.
class TEditSpecial : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditSpecial(QWidget* parent = nullptr);
    // Background of the field: ActiveFieldColour() or ClearedFieldColour().
    void SetColor(const QColor& colour);
    QColor Color() const;
};

// A caption-less check box of 15 x 17 pixels, ticked at creation. QCheckBox::toggled reports
// every real change of its state (mouse, keyboard or program), never a state set again.
class TCBoxSpecial : public QCheckBox {
    Q_OBJECT
public:
    explicit TCBoxSpecial(QWidget* parent = nullptr);
};

// The background of a field whose box is ticked: the palette's colour for text entry.
QColor ActiveFieldColour();
// The background of a field whose box is cleared: the blue-grey (153, 180, 209) of an active
// title bar, light enough for the dark text of a disabled field to stay legible on it.
QColor ClearedFieldColour();

} // namespace distorsia::app
