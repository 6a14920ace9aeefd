#pragma once
// A sound file dropped on the main window opens in "Son réel", as one dropped on that window
// does: the main window only has to accept the drop.
#include <QObject>

class QWidget;

namespace distorsia::app {

class RecordingWindow;

class DroppedSound : public QObject {
public:
    DroppedSound(QWidget& target, RecordingWindow& recording);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecordingWindow& recording_;
};

} // namespace distorsia::app
