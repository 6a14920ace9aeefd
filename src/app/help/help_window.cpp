#include "help/help_window.hpp"

#include "help/help_document_reader.hpp"
#include "dialogs/user_dialogs.hpp"
#include "core/errors.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QShowEvent>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include <string>

#ifndef DISTORSIA_HELP_INSTALL_DIR
#define DISTORSIA_HELP_INSTALL_DIR "../share/distorsia"
#endif

namespace distorsia::app {
namespace {

constexpr int FormLeft = 192;
constexpr int FormTop = 107;
constexpr int FormWidth = 696;
constexpr int FormHeight = 480;
constexpr int RichEditPointSize = 12;
constexpr qint64 BytesPerMegabyte = 1'000'000; // as file managers count them
// A help file is a few tens of kilobytes. Reading a document and laying it out take up to two
// seconds per megabyte (hundreds of thousands of one-word paragraphs); beyond this size the
// window would keep the student waiting, and nothing that large is a help page.
constexpr qint64 MaxHelpDocumentBytes = 8 * BytesPerMegabyte;

// The rich edit's failure to take a file's content.
class StreamLoadError : public DistorsiaError {
public:
    StreamLoadError() : DistorsiaError("Erreur au chargement du flux") {}
};

// A help document too large to be shown; sizes in whole megabytes, the file's rounded up so
// that it never reads as the limit itself.
class HelpDocumentTooLarge : public DistorsiaError {
public:
    explicit HelpDocumentTooLarge(qint64 bytes)
        : DistorsiaError("Le document d'aide est trop volumineux pour être affiché (" +
                         std::to_string((bytes + BytesPerMegabyte - 1) / BytesPerMegabyte) + " Mo ; au plus " +
                         std::to_string(MaxHelpDocumentBytes / BytesPerMegabyte) + " Mo)")
    {
    }
};

} // namespace

QString FindHelpDocument(const QString& workingDirectory, const QString& programDirectory)
{
    const QString name = QString::fromUtf8(HelpDocumentName);
    const QString candidates[] = {
        QDir(workingDirectory).filePath(name),
        QDir(programDirectory).filePath(name),
        QDir(QDir(programDirectory).filePath(QStringLiteral(DISTORSIA_HELP_INSTALL_DIR))).filePath(name),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return {};
}

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("    Aide rapide"));
    setAutoFillBackground(true); // the palette's window colour, as dialogs have
    // The frame is the window manager's: the position is the frame's, the size the client area's.
    move(FormLeft, FormTop);
    resize(FormWidth, FormHeight);

    helpText_ = new QTextEdit(this);
    helpText_->setObjectName(QStringLiteral("RichEdit1"));
    QFont font = QApplication::font();
    font.setPointSize(RichEditPointSize);
    helpText_->setFont(font);
    helpText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    helpText_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    helpText_->setLineWrapMode(QTextEdit::WidgetWidth);
    helpText_->setTabChangesFocus(false); // Tab types a tab
    // The document is measured at the narrowest text width; the window never goes below it.
    helpText_->setMinimumWidth(static_cast<int>(NarrowestHelpTextWidth) + 2 * helpText_->frameWidth() +
                               helpText_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, helpText_));
    helpText_->setReadOnly(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(helpText_);

    reader_ = new HelpDocumentReader([this](std::unique_ptr<QTextDocument> document) { ShowDocument(std::move(document)); },
                                     this);
}

bool TForm2::IsReadingDocument() const
{
    return reader_->IsReading();
}

void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window-system show (a window brought back from the task bar) is not an opening.
    if (!event->spontaneous())
        RunHandler([this] { LoadHelpDocument(); });
}

void TForm2::LoadHelpDocument()
{
    const QString path = FindHelpDocument(QDir::currentPath(), QCoreApplication::applicationDirPath());
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw FileOpenError(HelpDocumentName);
    if (file.size() > MaxHelpDocumentBytes)
        throw HelpDocumentTooLarge(file.size());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw StreamLoadError();
    file.close();
    // The document gets the font the rich edit gives its own.
    reader_->Read(std::move(bytes), helpText_->document()->defaultFont());
}

void TForm2::ShowDocument(std::unique_ptr<QTextDocument> document)
{
    // The rich edit deletes the document it made itself, which leaves this pointer empty; the
    // ones given here are ours to delete.
    const QPointer<QTextDocument> previous = helpText_->document();
    document->setParent(helpText_);
    helpText_->setDocument(document.release());
    if (previous != nullptr && previous->parent() == helpText_)
        delete previous;
    helpText_->moveCursor(QTextCursor::Start);
}

} // namespace distorsia::app
