#pragma once
// "Recalcul automatique": while it is on, a pause in typing (120 ms) reruns the last request, and
// the mouse wheel over a parameter field moves its last typed digit. The field being typed in
// keeps its text exactly as typed: the rerun reads it but never writes it back, and a number
// still being typed ("0,", "-", "1E") runs nothing. A field that does not read as a number shows
// it by its colour and its tooltip, and nothing is computed until it reads again. Off (as at the
// first start), nothing is computed while the user types.
#include <QColor>
#include <QObject>

#include <functional>
#include <vector>

class QTimer;

namespace distorsia::app {

class TEditSpecial;

// The pause after the last keystroke before the request runs again.
inline constexpr int LivePauseMs = 120;

class LiveRecalculation : public QObject {
    Q_OBJECT
public:
    // `fields` are the parameter fields, row 1 first; `fieldColour(k)` the background row k has
    // by its box; `rerun(k)` runs the last request again, leaving the text of row k as it is.
    LiveRecalculation(std::vector<TEditSpecial*> fields, std::function<QColor(int)> fieldColour,
                      std::function<void(int)> rerun);

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }

    // What the pause's end does: rerun, or mark the fields that do not read.
    void Recalculate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Colours and tooltips every field by whether it reads; says whether all do and none is
    // still being typed.
    bool MarkUnreadableFields();

    std::vector<TEditSpecial*> fields_;
    std::function<QColor(int)> fieldColour_;
    std::function<void(int)> rerun_;
    QTimer* pause_;
    int typedRow_ = 0; // the row typed in or wheeled last, 1..19
    bool enabled_ = false;
};

// The background of a field whose text does not read as a number in live mode.
QColor UnreadableFieldColour();

} // namespace distorsia::app
