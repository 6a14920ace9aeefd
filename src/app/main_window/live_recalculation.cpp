/*
 * Recalculates while the user types. Each field edit or wheel nudge records its 1-based row and
 * restarts a single-shot timer, so rerun_ fires once after a pause. On timeout every field is
 * recoloured, and rerun_ gets the last edited row only if every field reads as a number. Disabling
 * stops the timer and gives every field back its normal colour without judging it.
 */
#include "main_window/live_recalculation.hpp"

#include "core/digit_nudge.hpp"
#include "core/number_text.hpp"
#include "widgets/row_controls.hpp"

#include <QTimer>

#include <algorithm>
#include <string>
#include <QWheelEvent>

namespace distorsia::app {

QColor UnreadableFieldColour()
{
    return {255, 200, 200};
}

LiveRecalculation::LiveRecalculation(std::vector<TEditSpecial*> fields, std::function<QColor(int)> fieldColour,
                                     std::function<void(int)> rerun)
    : fields_(std::move(fields)), fieldColour_(std::move(fieldColour)), rerun_(std::move(rerun)),
      pause_(new QTimer(this))
{
    pause_->setSingleShot(true);
    // Restarting a running single-shot timer pushes its timeout back, so steady typing delays the
    // rerun until the user pauses.
    pause_->setInterval(LivePauseMs);
    connect(pause_, &QTimer::timeout, this, [this] { Recalculate(); });
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->installEventFilter(this);
        // textEdited fires only for user edits and not for setText, which is why the wheel path
        // sets typedRow_ and starts the timer itself.
        connect(fields_[i], &QLineEdit::textEdited, this, [this, row = static_cast<int>(i) + 1] {
            typedRow_ = row;
            if (enabled_)
                pause_->start();
        });
    }
}

void LiveRecalculation::SetEnabled(bool on)
{
    enabled_ = on;
    if (on)
        return;
    pause_->stop();
    // Back to the boxes' colours: no field is judged while the user types.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->SetColor(fieldColour_(static_cast<int>(i) + 1));
        fields_[i]->setToolTip({});
    }
}

bool LiveRecalculation::MarkUnreadableFields()
{
    bool all = true;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        TEditSpecial* field = fields_[i];
        const std::string text = field->text().toStdString();
        // A half-typed number keeps its usual colour but still blocks the rerun.
        if (IsUnfinishedNumber(text)) {
            // Not an error yet: the user is still typing it.
            field->SetColor(fieldColour_(static_cast<int>(i) + 1));
            field->setToolTip({});
            all = false;
            continue;
        }
        const bool reads = ReadsAsTypedNumber(text, DecimalSeparator());
        field->SetColor(reads ? fieldColour_(static_cast<int>(i) + 1) : UnreadableFieldColour());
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
        rerun_(typedRow_);
}

bool LiveRecalculation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && enabled_) {
        auto* field = qobject_cast<TEditSpecial*>(watched);
        // One wheel notch is 120 units, so 240 gives two steps; finer touchpad deltas under 120
        // give 0 and fall through to the base filter.
        const int steps = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        if (field != nullptr && field->isEnabled() && steps != 0) {
            if (const auto nudged = NudgeLastDigit(field->text().toStdString(), steps)) {
                field->setText(QString::fromStdString(*nudged));
                typedRow_ = static_cast<int>(std::find(fields_.begin(), fields_.end(), field) - fields_.begin()) + 1;
                pause_->start();
            }
            // Returns true even when no digit could be nudged, so the wheel event never reaches
            // the field.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace distorsia::app
