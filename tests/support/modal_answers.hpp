#pragma once
// Answers the modal dialogs that a command opens, as a user would: one step a dialog, in the order
// they open. A dialog left without a step is rejected and counted, so that a test never waits on
// a dialog nobody answers.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace distorsia::testing {

class ModalAnswers {
public:
    using Step = std::function<void(QDialog&)>;

    explicit ModalAnswers(std::vector<Step> steps) : steps_(std::move(steps))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
        poll_.start(10);
    }

    // Steps no dialog came for.
    std::size_t StepsLeft() const { return steps_.size() - next_; }
    // Dialogs that came when every step was taken.
    int unexpected = 0;

private:
    void Look()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog == answered_)
            return;
        answered_ = dialog;
        // Answered after this poll returns: accepting a dialog may open the next one and wait in its
        // event loop, which must go on polling. A dialog seen as the box over it closed, which its
        // own answer is closing too, is no longer open by then and asks for nothing.
        QTimer::singleShot(0, dialog, [this, dialog] { Answer(*dialog); });
    }

    void Answer(QDialog& dialog)
    {
        if (!dialog.isVisible() || QApplication::activeModalWidget() != &dialog) {
            answered_ = nullptr;
            return;
        }
        if (next_ < steps_.size()) {
            steps_[next_++](dialog);
        } else {
            ++unexpected;
            dialog.reject();
        }
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer poll_;
    QPointer<QDialog> answered_;
};

} // namespace distorsia::testing
