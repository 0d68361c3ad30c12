/*
 * Builds the single splash window on demand and keeps it reachable through a guarded pointer, so
 * unload() can delete it and a later instance() builds a new one. The constructor lays out the
 * title and version labels, takes the current program's pictures and creates the shared
 * search-list control. It then centres the window without showing it. Callers show and hide it.
 * currentProgram() must already be set, since the labels and pictures are read from it.
 */
#include "shell/FormHelpers.h"
#include "shell/SplashWindow.h"
#include "platform/ui/SearchList.h"
#include "platform/ui/Units.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace ward::shell {

namespace {
// A QPointer becomes null when the window is deleted, which exists() and instance() rely on.
QPointer<frmSplash> g_splash;
}

frmSplash* frmSplash::instance()
{
    if (!g_splash)
        g_splash = new frmSplash();
    return g_splash;
}

bool frmSplash::exists() { return !g_splash.isNull(); }

void frmSplash::unload()
{
    if (g_splash) {
        g_splash->hide();
        // The QPointer then reads null, so exists() turns false and the next instance() builds a
        // new window.
        delete g_splash.data();
    }
}

frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Closing the window only hides it, so the search control and pictures it holds stay usable.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(ui::twipsToPx(8235), ui::twipsToPx(5475));
    ui::setBackColor(this, ui::vbColor(0x00EBEBEB));

    lbl_ProductName = new QLabel(this);
    lbl_ProductName->setObjectName(QStringLiteral("lbl_ProductName"));
    lbl_ProductName->setFont(QFont(QStringLiteral("MS Sans Serif"), 12));
    lbl_ProductName->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(ui::vbColor(0x0000C000).name()));
    lbl_ProductName->move(ui::twipsToPx(870), ui::twipsToPx(1950));

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    QFont vf(QStringLiteral("Arial"), 15);
    vf.setPointSizeF(15.75);
    vf.setBold(true);
    lblVersion->setFont(vf);
    lblVersion->setAlignment(Qt::AlignRight);
    lblVersion->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(ui::vbColor(0x00421D0D).name()));

    // Its design settings (wildcard search off, grid font MS Sans Serif 8.25)
    // are the control's defaults.
    img_Desktop = &desktopImages(currentProgram().kind);
    Zyra_Search = new ui::SearchList(this);
    Zyra_Search->setObjectName(QStringLiteral("Zyra_Search"));

    // Load: the two labels, sized to their texts.
    lbl_ProductName->setText(currentProgram().title);
    lbl_ProductName->adjustSize();
    lblVersion->setText(QStringLiteral("Version ") + versionText());
    lblVersion->adjustSize();
    // The version label is placed only after adjustSize, which sizes it to its text.
    lblVersion->move(ui::twipsToPx(3480), ui::twipsToPx(4290));

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // The window is centred on the primary screen's free area. With no screen, it stays at its
        // default position.
        move(r.center() - rect().center());
    }
    DoEvents();
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    g.setColorAt(1, QColor(0xC9, 0xD8, 0xEA));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(0x5A, 0x7F, 0xA8), 2));
    // The border rectangle is inset by 1 px at the top left and 2 px at the bottom right, so the 2
    // px pen lies inside the window.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

} // namespace ward::shell
