#include "dialogs/save_file_dialog.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace distorsia::app {
namespace {

// Qt's file dialog, whose extension follows the filter chosen: as soon as it is chosen, since the
// dialog already selects the existing file that a name typed would be with its extension; and
// again when the name is accepted, however the filter was chosen.
class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget* parent, const QString& caption, const QString& proposed, const QString& filters)
        : QFileDialog(parent, caption, QFileInfo(proposed).absolutePath(), filters),
          fallback_(FilterExtension(filters.split(QStringLiteral(";;")).value(0)))
    {
        setObjectName(QStringLiteral("SaveFileDialog"));
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setDefaultSuffix(fallback_);
        selectFile(QFileInfo(proposed).fileName());
        connect(this, &QFileDialog::filterSelected, this, [this](const QString& filter) { FollowFilter(filter); });
    }

    void accept() override
    {
        FollowFilter(selectedNameFilter());
        QFileDialog::accept();
    }

private:
    void FollowFilter(const QString& filter)
    {
        const QString extension = FilterExtension(filter);
        setDefaultSuffix(extension.isEmpty() ? fallback_ : extension);
    }

    QString fallback_;
};

} // namespace

QString FilterExtension(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.([^ )]+)"));
    return pattern.match(filter).captured(1);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filters)
{
    SaveFileDialog dialog(parent, caption, proposed, filters);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace distorsia::app
