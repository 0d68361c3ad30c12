#include "shell/LoginWindow.h"

#include "platform/db/Connection.h"
#include "platform/ui/EndProgram.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Units.h"
#include "shell/AppState.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/SplashWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <limits>
#include <optional>
#include <utility>

namespace ward::shell {

namespace {

QPointer<frm_Login> g_login;

const QString kLoginFailed =
    QStringLiteral("Invalid Password, Please know that Password is Case Sensitive. Now try again!");

// The employee a login resolves to.
struct Employee {
    qint16 code = 0;
    QString name;
};

// The deciding row's code and name, when both can be taken: a code that is
// NULL or outside 16 bits, or a NULL name, refuses the login.
std::optional<Employee> takeEmployee(const QVariant& code, const QVariant& name)
{
    if (code.isNull() || name.isNull())
        return std::nullopt;
    bool ok = false;
    const qlonglong c = code.toLongLong(&ok);
    if (!ok || c < std::numeric_limits<qint16>::min() || c > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return Employee{qint16(c), name.toString().toUpper()};
}

} // namespace

// The login name narrows the rows on the server (bound, never spliced into
// the text); the exact checks are made below on each row returned. Rows come
// in key order, so that of two employees with the same login the later one
// decides, as the employees table lists them.
const QString frm_Login::kEmployeesQuery =
    QStringLiteral("Select * From Employees WHERE UPPER(LoginName) = UPPER(?) ORDER BY EmployeeCode");

frm_Login* frm_Login::instance() { return g_login.data(); }

frm_Login* frm_Login::showWindow()
{
    if (!g_login)
        g_login = new frm_Login();
    frm_Login* w = g_login.data();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

frm_Login::frm_Login()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frm_Login"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("User Login Password Information"));
    // Fixed tool-window border: the design size less the title bar and borders.
    setFixedSize(ui::twipsSize(9180, 3780));
    ui::setBackColor(this, ui::vbColor(0x00E0E0E0));

    QFont labelFont(QStringLiteral("MS Sans Serif"));
    labelFont.setPointSizeF(8.25);
    labelFont.setBold(true);
    QFont boxFont(QStringLiteral("MS Sans Serif"));
    boxFont.setPointSizeF(13.5);
    boxFont.setBold(true);

    auto makeLabel = [&](const char* name, const char* caption, double top) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(labelFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        ui::setGeometryTwips(l, 2760, top, 1680, 450);
        return l;
    };
    auto makeBox = [&](const char* name, quint32 backColor, double top) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(boxFont);
        ui::setBackColor(b, ui::vbColor(backColor));
        ui::setGeometryTwips(b, 4560, top, 4260, 450);
        return b;
    };
    lblLabels0 = makeLabel("lblLabels(0)", "&User Name :", 900);
    txt_LoginName = makeBox("txt_LoginName", 0x00C0FFC0, 900);
    lblLabels1 = makeLabel("lblLabels(1)", "&Password :", 1560);
    txt_Password = makeBox("txt_Password", 0x00C0FFFF, 1560);
    txt_Password->setEchoMode(QLineEdit::Password);
    txt_Password->setStyleSheet(QStringLiteral("QLineEdit { background: %1; lineedit-password-character: 42; }") // '*'
                                    .arg(ui::vbColor(0x00C0FFFF).name()));
    // The labels' access keys (Alt+U, Alt+P) move the focus to their boxes.
    lblLabels0->setBuddy(txt_LoginName);
    lblLabels1->setBuddy(txt_Password);

    auto makeButton = [&](const char* name, const char* caption, double left) {
        auto* b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        ui::setBackColor(b, ui::vbColor(0x00EBEBEB));
        ui::setGeometryTwips(b, left, 2460, 1980, 480);
        return b;
    };
    cmdOK = makeButton("cmdOK", "OK", 4560);
    cmdCancel = makeButton("cmdCancel", "Cancel", 6840);

    setTabIndexes({lblLabels0, txt_LoginName, lblLabels1, txt_Password, cmdOK, cmdCancel});
    SelectTextOnFocus(this);

    // Enter: from the login name to the password (the label between them
    // takes no focus), from the password to "OK"; on a button it presses it.
    // Esc presses "Cancel".
    ui::KeyRules* keys = InstallFormKeyRules(this, true);
    keys->setCancelButton(cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, [this] { Guarded([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guarded([this] { cmdCancel_Click(); }); });

    CenterForm(this, nullptr);
}

frm_Login::~frm_Login() = default;

void frm_Login::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Guarded([this] { Form_Activate(); });
}

void frm_Login::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (!activation_.activatedAnew(this, event))
        return;
    Guarded([this] { Form_Activate(); });
}

void frm_Login::Form_Activate() { txt_LoginName->setFocus(Qt::OtherFocusReason); }

void frm_Login::cmdOK_Click()
{
    const QString typedName = txt_LoginName->text();
    const QString typedPassword = txt_Password->text();

    // An empty box is an empty text, never NULL.
    db::Recordset rs =
        mainConnection().execute(kEmployeesQuery, {QVariant(typedName.isNull() ? QStringLiteral("") : typedName)});

    // Every row is walked; the last one that matches decides.
    bool matched = false;
    QVariant code;
    QVariant name;
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.isNull(QStringLiteral("LoginName")) || rs.isNull(QStringLiteral("Password"))
            || rs.isNull(QStringLiteral("Discontinue")))
            continue;
        if (rs.value(QStringLiteral("LoginName")).toString().toUpper() != typedName.toUpper())
            continue;
        if (rs.value(QStringLiteral("Password")).toString() != typedPassword)
            continue; // case counts
        if (rs.value(QStringLiteral("Discontinue")).toBool())
            continue;
        matched = true;
        code = rs.value(QStringLiteral("EmployeeCode"));
        name = rs.value(QStringLiteral("EmployeeName"));
    }
    const std::optional<Employee> employee = matched ? takeEmployee(code, name) : std::nullopt;

    if (!employee) {
        ui::MessageBox::show(kLoginFailed, ui::Icon::Information, QStringLiteral("Login Failed"));
        if (txt_Password->isEnabled()) {
            txt_Password->setFocus(Qt::OtherFocusReason);
            txt_Password->selectAll();
        }
        if (txt_LoginName->text().isEmpty())
            txt_LoginName->setFocus(Qt::OtherFocusReason);
        return;
    }

    CurrentUserCode = employee->code;
    CurrentUserName = employee->name;

    frmSplash::instance()->show();
    hide();
    DoEvents(); // the splash paints
    showMainWindow(currentProgram().kind);
    txt_LoginName->clear();
    txt_Password->clear();
    unloading_ = true;
    close(); // destroyed once this handler has returned
    frmSplash::unload();
}

void frm_Login::cmdCancel_Click() { ui::endProgram(0); }

void frm_Login::closeEvent(QCloseEvent* event)
{
    // The window has no close button; closing it otherwise (from the window
    // manager) ends the program as "Cancel" does, so no program runs on
    // without a window.
    if (!unloading_)
        ui::endProgram(0);
    event->accept();
}

void frm_Login::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ui::vbColor(0x00E0E0E0));
    // A panel on the left with a padlock drawn on it.
    const QRect panel = ui::twipsRect(240, 360, 2280, 3000);
    QLinearGradient g(panel.topLeft(), panel.bottomLeft());
    g.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
    g.setColorAt(1, QColor(0xC9, 0xD8, 0xEA));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5A, 0x7F, 0xA8), 1));
    p.setBrush(g);
    p.drawRoundedRect(panel, 6, 6);
    const QPoint c = panel.center();
    const int w = panel.width() / 3;
    const QRect body(c.x() - w / 2, c.y() - w / 4, w, w * 3 / 4);
    p.setBrush(QColor(0x5A, 0x7F, 0xA8));
    p.setPen(QPen(QColor(0x3C, 0x5A, 0x7D), 2));
    p.drawRoundedRect(body, 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3C, 0x5A, 0x7D), 5));
    const QRect shackle(c.x() - w / 3, body.top() - w / 2, w * 2 / 3, w * 2 / 3);
    p.drawArc(shackle, 0, 180 * 16);
    p.drawLine(shackle.left(), shackle.center().y(), shackle.left(), body.top());
    p.drawLine(shackle.right() + 1, shackle.center().y(), shackle.right() + 1, body.top());
}

} // namespace ward::shell
