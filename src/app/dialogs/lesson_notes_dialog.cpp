/*
 * Edits the lesson's plain-text note in a dialog. OK is refused while the text is longer than
 * longest_, and a warning label under the text says by how much. The caller reads the result
 * through Notes after an accepted exec.
 */
#include "dialogs/lesson_notes_dialog.hpp"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace distorsia::app {

LessonNotesDialog::LessonNotesDialog(const QString& notes, qsizetype longest, QWidget* parent)
    : QDialog(parent), text_(new QPlainTextEdit(this)), warning_(new QLabel(this)), longest_(longest)
{
    setObjectName(QStringLiteral("LessonNotesDialog"));
    setWindowTitle(QString::fromUtf8("Notes de la leçon"));
    // The & mnemonic, together with the buddy, lets Alt+N put the cursor in the text.
    auto* caption = new QLabel(QString::fromUtf8("&Notes pour la classe (texte simple, gardées dans la leçon) :"), this);
    caption->setBuddy(text_);
    text_->setObjectName(QStringLiteral("LessonNotesEdit"));
    text_->setAccessibleName(QString::fromUtf8("Notes de la leçon"));
    text_->setPlainText(notes);
    text_->setTabChangesFocus(true); // Tab goes on to the buttons; Return makes a new line
    warning_->setObjectName(QStringLiteral("LessonNotesWarning"));
    warning_->setWordWrap(true);
    warning_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(text_);
    layout->addWidget(warning_);
    layout->addWidget(buttons);
    resize(480, 320);
    text_->setFocus();
}

QString LessonNotesDialog::Notes() const
{
    return text_->toPlainText();
}

void LessonNotesDialog::accept()
{
    // Counted in QString units, so a character outside the Basic Multilingual Plane counts as two.
    const qsizetype length = Notes().size();
    if (length > longest_) {
        // Said where the eyes are, and read by screen readers as the label appears.
        warning_->setText(QString::fromUtf8("La note fait %1 caractères ; une leçon en garde au plus %2 : raccourcissez-la.")
                              .arg(length)
                              .arg(longest_));
        // Giving the label its own text as accessible name lets screen readers announce the
        // warning.
        warning_->setAccessibleName(warning_->text());
        warning_->show();
        // Returning without QDialog::accept keeps the dialog open and the text intact.
        return;
    }
    QDialog::accept();
}

} // namespace distorsia::app
