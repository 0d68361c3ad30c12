#include "tests/support/DesktopDriver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

namespace ward::test {

namespace {

// Runs xdotool and returns its output; nullopt-like empty flag when it failed.
bool xdotool(const QStringList& arguments, QString* output = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Counts the key and button releases that reach the program's windows from
// the windowing system (a key press that runs a shortcut never reaches a
// window; its release does).
class InputCounter : public QObject {
public:
    static InputCounter& instance()
    {
        static InputCounter* counter = [] {
            auto* c = new InputCounter;
            QCoreApplication::instance()->installEventFilter(c);
            return c;
        }();
        return *counter;
    }
    int keys = 0;
    int clicks = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWindowType()) {
            if (event->type() == QEvent::KeyRelease)
                ++keys;
            else if (event->type() == QEvent::MouseButtonRelease)
                ++clicks;
        }
        return false;
    }
};

// Runs the input and, for this program, waits until its windows have received it.
bool deliver(InputFor to, int keys, int clicks, const QStringList& arguments)
{
    if (to == InputFor::AnotherProgram)
        return xdotool(arguments);
    InputCounter& counter = InputCounter::instance();
    const int keysBefore = counter.keys;
    const int clicksBefore = counter.clicks;
    if (!xdotool(arguments))
        return false;
    return QTest::qWaitFor([&] { return counter.keys - keysBefore >= keys && counter.clicks - clicksBefore >= clicks; },
                           5000);
}

} // namespace

bool windowManagerRuns() { return qEnvironmentVariable("WARD_DESKTOP_WM") != QLatin1String("none"); }

bool xKeys(const QString& keys, InputFor to)
{
    const QStringList chords = keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int releases = 0;
    for (const QString& chord : chords)
        releases += int(chord.count(QLatin1Char('+'))) + 1;
    return deliver(to, releases, 0,
                   QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + chords);
}

bool xType(const QString& text, InputFor to)
{
    return deliver(to, int(text.size()), 0,
                   {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

bool xClick(const QWidget* widget, QPoint at, int count)
{
    if (!widget)
        return false;
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    return xClickAt(widget->mapToGlobal(at), count);
}

bool xClickAt(QPoint global, int count, InputFor to)
{
    // The server takes the move and the clicks in order: no wait for the move
    // (xdotool's would not end when the pointer is there already).
    return deliver(to, 0, count,
                   {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(count),
                    QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("1")});
}

void clickInNextMessageBox(const QString& buttonText, QStringList* texts)
{
    // The box runs its own event loop: a timer of that loop finds it.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, buttonText, texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
            return;
        for (QAbstractButton* b : box->buttons()) {
            if (b->text().remove(QLatin1Char('&')) != buttonText || !b->isVisible())
                continue;
            timer->stop();
            timer->deleteLater();
            texts->append(box->text());
            xClick(b);
            return;
        }
    });
    timer->start();
}

namespace {

// A connection of its own to the display, closed when it goes.
struct XConnection {
    XConnection()
        : c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c))
            return;
        screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    }
    ~XConnection() { xcb_disconnect(c); }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    // Waits until the server has done every request sent before.
    void sync() const { free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }
    bool ok() const { return screen != nullptr; }

    xcb_connection_t* c;
    xcb_screen_t* screen = nullptr;
};

QRgb pixelOn(const XConnection& x, QPoint global)
{
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(x.c,
                            xcb_get_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, x.screen->root, int16_t(global.x()),
                                          int16_t(global.y()), 1, 1, ~0u),
                            nullptr);
    if (!image)
        return 0;
    QRgb rgb = 0;
    if (xcb_get_image_data_length(image) >= 4) {
        const uint8_t* d = xcb_get_image_data(image);
        rgb = qRgb(d[2], d[1], d[0]); // 24-bit TrueColor: blue, green, red, pad
    }
    free(image);
    return rgb;
}

} // namespace

bool coverAndUncover(QRect globalArea, QRgb colour)
{
    XConnection x;
    if (!x.ok())
        return false;
    const xcb_window_t cover = xcb_generate_id(x.c);
    // Override-redirect: the window manager neither moves nor focuses it.
    const uint32_t values[] = {colour & 0xffffff, 1};
    xcb_create_window(x.c, XCB_COPY_FROM_PARENT, cover, x.screen->root, int16_t(globalArea.x()),
                      int16_t(globalArea.y()), uint16_t(globalArea.width()), uint16_t(globalArea.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, x.screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(x.c, cover);
    x.sync();
    bool drawn = false;
    for (int i = 0; i < 200 && !drawn; ++i)
        drawn = (pixelOn(x, globalArea.center()) & 0xffffff) == (colour & 0xffffff);
    xcb_unmap_window(x.c, cover);
    xcb_destroy_window(x.c, cover);
    x.sync();
    return drawn;
}

bool xScreenLeaves(QPoint global, QRgb colour, int milliseconds)
{
    XConnection x;
    if (!x.ok())
        return false;
    const QDeadlineTimer deadline(milliseconds);
    do {
        if ((pixelOn(x, global) & 0xffffff) != (colour & 0xffffff))
            return true;
    } while (!deadline.hasExpired());
    return false;
}

QList<quint64> xWindowsTitled(const QString& title)
{
    QString out;
    // xdotool takes a POSIX extended expression: each special character in
    // brackets (a backslash would make "\<" a word boundary), "^" escaped.
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (c == QLatin1Char('^') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\') + c;
        else if (QStringLiteral(".[]()*+?{}|$").contains(c))
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
        else
            pattern += c;
    }
    pattern += QLatin1Char('$');
    QList<quint64> ids;
    if (!xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern}, &out))
        return ids; // none found is a failure for xdotool
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids << line.trimmed().toULongLong();
    return ids;
}

QRect xWindowGeometry(quint64 window)
{
    QString out;
    if (!xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)}, &out))
        return {};
    QRect r;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int v = line.section(QLatin1Char('='), 1).toInt();
        if (line.startsWith(QLatin1String("X=")))
            r.moveLeft(v);
        else if (line.startsWith(QLatin1String("Y=")))
            r.moveTop(v);
        else if (line.startsWith(QLatin1String("WIDTH=")))
            r.setWidth(v);
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            r.setHeight(v);
    }
    return r;
}

} // namespace ward::test
