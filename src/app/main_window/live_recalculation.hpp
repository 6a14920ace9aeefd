#pragma once
// "Affichage → Recalcul automatique": while it is on, a pause in typing (120 ms) reruns the last
// request, and the mouse wheel over a parameter field moves its last typed digit. A field that
// does not read as a number shows it by its colour and its tooltip, and nothing is computed
// until it reads again. Off (as at the first start), nothing is computed while the user types.
#include <QColor>
#include <QObject>

#include <vector>

class QAction;
class QTimer;

namespace distorsia::app {

class TForm1;

// The pause after the last keystroke before the request runs again.
inline constexpr int LivePauseMs = 120;

class LiveRecalculation : public QObject {
    Q_OBJECT
public:
    // Adds its checkable entry to the window's "Affichage" menu, in the state remembered.
    explicit LiveRecalculation(TForm1& window);

    QAction* toggle;
    bool Enabled() const;

    // What the pause's end does: rerun, or mark the fields that do not read.
    void Recalculate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Colours and tooltips every field by whether it reads; says whether all do.
    bool MarkUnreadableFields();

    TForm1& window_;
    QTimer* pause_;
};

// The background of a field whose text does not read as a number in live mode.
QColor UnreadableFieldColour();

} // namespace distorsia::app
