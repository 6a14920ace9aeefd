#include "app/help_window.hpp"

#include "rtf/document_loader.hpp"
#include "app/user_dialogs.hpp"
#include "core/errors.hpp"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

#include <string_view>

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
// A help file is a few tens of kilobytes; anything beyond this is not one, and reading it
// would only fill the memory.
constexpr qint64 MaxHelpDocumentBytes = 64LL * 1024 * 1024;

// The rich edit's failure to take a file's content.
class StreamLoadError : public DistorsiaError {
public:
    StreamLoadError() : DistorsiaError("Erreur au chargement du flux") {}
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

    helpText = new QTextEdit(this);
    helpText->setObjectName(QStringLiteral("RichEdit1"));
    QFont font = QApplication::font();
    font.setPointSize(RichEditPointSize);
    helpText->setFont(font);
    helpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    helpText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    helpText->setLineWrapMode(QTextEdit::WidgetWidth);
    helpText->setTabChangesFocus(false); // Tab types a tab
    helpText->setReadOnly(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(helpText);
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
        throw StreamLoadError();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw StreamLoadError();
    file.close();
    rtf::LoadDocument(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      *helpText->document());
    helpText->moveCursor(QTextCursor::Start);
}

} // namespace distorsia::app
