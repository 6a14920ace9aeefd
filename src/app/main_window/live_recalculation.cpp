#include "main_window/live_recalculation.hpp"

#include "main_window/main_window.hpp"
#include "main_window/remembered_toggle.hpp"
#include "widgets/row_controls.hpp"
#include "core/digit_nudge.hpp"
#include "core/number_text.hpp"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QWheelEvent>

namespace distorsia::app {
QColor UnreadableFieldColour()
{
    return {255, 200, 200};
}

LiveRecalculation::LiveRecalculation(TForm1& window) : QObject(&window), window_(window), pause_(new QTimer(this))
{
    toggle = RememberedToggle(*window.viewMenu, QString::fromUtf8("Recalcul &automatique"), "affichage/recalcul_automatique",
                              [this](bool on) {
                                  if (on)
                                      return;
                                  pause_->stop();
                                  // Back to the boxes' colours: no field is judged while the user types.
                                  for (int k = 1; k <= ParamCount; ++k) {
                                      window_.ParamRow(k).field->SetColor(window_.FieldColour(k));
                                      window_.ParamRow(k).field->setToolTip({});
                                  }
                              });

    pause_->setSingleShot(true);
    pause_->setInterval(LivePauseMs);
    connect(pause_, &QTimer::timeout, this, [this] { Recalculate(); });
    for (int k = 1; k <= ParamCount; ++k) {
        TEditSpecial* field = window.ParamRow(k).field;
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this] {
            if (Enabled())
                pause_->start();
        });
    }
}

bool LiveRecalculation::Enabled() const
{
    return toggle->isChecked();
}

bool LiveRecalculation::MarkUnreadableFields()
{
    bool all = true;
    for (int k = 1; k <= ParamCount; ++k) {
        TEditSpecial* field = window_.ParamRow(k).field;
        const bool reads = ReadsAsTypedNumber(field->text().toStdString(), DecimalSeparator());
        field->SetColor(reads ? window_.FieldColour(k) : UnreadableFieldColour());
        field->setToolTip(reads ? QString()
                                : QString::fromUtf8("« %1 » n'est pas un nombre : rien n'est recalculé tant qu'il "
                                                    "ne se lit pas (virgule ou point, sans espace).")
                                      .arg(field->text()));
        all = all && reads;
    }
    return all;
}

void LiveRecalculation::Recalculate()
{
    if (MarkUnreadableFields())
        window_.RerunLastRequest();
}

bool LiveRecalculation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && Enabled()) {
        auto* field = qobject_cast<TEditSpecial*>(watched);
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        if (field != nullptr && field->isEnabled() && steps != 0) {
            if (const auto nudged = NudgeLastDigit(field->text().toStdString(), steps)) {
                field->setText(QString::fromStdString(*nudged));
                pause_->start();
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace distorsia::app
