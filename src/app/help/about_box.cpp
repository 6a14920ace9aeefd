#include "help/about_box.hpp"

#include "widgets/program_icon.hpp"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <qdrawutil.h>

namespace distorsia::app {
namespace {

constexpr int ClientWidth = 298;
constexpr int ClientHeight = 213;

// A panel_ whose bevel is lowered outside and raised inside, one pixel each.
class BevelPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

QLabel* MakeLabel(const char* objectName, const char* text, QWidget* parent, int left, int top, int width, int height,
                  bool wordWrap)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(objectName));
    label->setWordWrap(wordWrap);
    // Each line keeps the middle of the box it was drawn in, whatever the desktop's font.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A one-line label sizes itself to its text, as the box's layout expects: with a
    // font wider than the one the box was drawn for, it grows on both sides of its middle.
    const int needed = wordWrap ? width : label->sizeHint().width();
    if (needed > width) {
        left -= (needed - width + 1) / 2;
        width = needed;
    }
    label->setGeometry(left, top, width, height);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("A propos"));
    setAutoFillBackground(true); // the palette's window colour, as dialogs have
    setFixedSize(ClientWidth, ClientHeight);

    panel_ = new BevelPanel(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(0, 8, 281, 169);

    iconLabel_ = new QLabel(panel_);
    iconLabel_->setObjectName(QStringLiteral("ProgramIcon"));
    iconLabel_->setGeometry(15, 37, 32, 32);
    iconLabel_->setPixmap(ProgramIcon().pixmap(32, 32));
    iconLabel_->setScaledContents(true);

    productNameLabel_ = MakeLabel("ProductName", "Distorsia, atelier de distorsion", panel_, 45, 2, 180, 13, false);
    versionLabel_ = MakeLabel("Version", "Version 1.06", panel_, 114, 20, 59, 13, false);
    creditLabel1_ = MakeLabel("Label1", "Outil pédagogique d'acoustique", panel_, 73, 48, 122, 26, true);
    creditLabel2_ = MakeLabel("Label2",
                             "Courbe de réponse non linéaire, spectre par transformée de Fourier, "
                             "échantillonnage et notes harmoniques",
                             panel_, 34, 87, 213, 40, true);
    creditLabel3_ = MakeLabel("Label3", "Pour les travaux pratiques de physique", panel_, 42, 134, 155, 26, true);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setGeometry(111, 180, 75, 25);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::close);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous() || shownBefore_)
        return;
    shownBefore_ = true;
    // The frame is centred; its size is the client's until the window manager has framed it once.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize frame = frameGeometry().size();
    move(screen.x() + (screen.width() - frame.width()) / 2, screen.y() + (screen.height() - frame.height()) / 2);
}

} // namespace distorsia::app
