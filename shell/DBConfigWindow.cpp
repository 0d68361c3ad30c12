#include "shell/DBConfigWindow.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Picture.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SettingsStore.h"
#include "platform/ui/Units.h"
#include "shell/ErrorGuard.h"
#include "shell/FormHelpers.h"
#include "shell/MainWindow.h"
#include "shell/Program.h"
#include "shell/Startup.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace ward::shell {

using ui::Icon;
using ui::MessageBox;
using ui::SettingsStore;

namespace {

QPointer<frm_DBConfig> g_window;

const QString kDefaultsGroup = QStringLiteral("SettingsWindow");

// The hourglass while the window waits for the store or the server.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (on_)
            QApplication::restoreOverrideCursor();
        on_ = false;
    }

private:
    bool on_ = true;
};

QLabel* rightAlignedLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

} // namespace

frm_DBConfig* frm_DBConfig::instance() { return g_window.data(); }

frm_DBConfig::frm_DBConfig(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frm_DBConfig"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("DB Server Configuration"));
    const QColor back = ui::vbColor(0x00EBEBEB);
    ui::setBackColor(this, back);
    // Fixed single border: the design size less the title bar and borders.
    setFixedSize(ui::twipsSize(4545, 3030));

    lbl_Caption = new QLabel(QStringLiteral("DB Server Configration"), this);
    lbl_Caption->setObjectName(QStringLiteral("lbl_Caption"));
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(15);
    captionFont.setBold(true);
    lbl_Caption->setFont(captionFont);
    lbl_Caption->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(ui::vbColor(0x002A2A2A).name()));
    ui::setGeometryTwips(lbl_Caption, 120, 60, 4300, 420);

    // The five settings, each with its label to the left.
    auto* frameBoxes = new QFrame(this);
    frameBoxes->setObjectName(QStringLiteral("Frame1"));
    frameBoxes->setFrameShape(QFrame::Box);
    frameBoxes->setFrameShadow(QFrame::Sunken);
    ui::setGeometryTwips(frameBoxes, 120, 540, 4305, 1860);

    struct Row {
        QLineEdit** box;
        const char* name;
        const char* caption;
        int limit;
    };
    const Row rows[] = {
        {&txt_ServerName, "txt_ServerName", "Server Name :", 50},
        {&txt_DBName, "txt_DBName", "DB Name :", 100},
        {&txt_UserName, "txt_UserName", "User Name :", 100},
        {&txt_Password, "txt_Password", "DB Password :", 100},
        {&txt_DefaultPort, "txt_DefaultPort", "Default Port :", 100},
    };
    int top = 165;
    for (const Row& r : rows) {
        QLabel* label = rightAlignedLabel(QString::fromLatin1(r.caption), frameBoxes);
        ui::setGeometryTwips(label, 90, top, 1290, 300);
        auto* box = new QLineEdit(frameBoxes);
        box->setObjectName(QString::fromLatin1(r.name));
        box->setMaxLength(r.limit); // in characters, by the key rules below
        ui::setGeometryTwips(box, 1455, top, 2730, 300);
        *r.box = box;
        top += 330;
    }
    // The password is never shown in plain text.
    txt_Password->setEchoMode(QLineEdit::Password);

    auto* frameButtons = new QFrame(this);
    frameButtons->setObjectName(QStringLiteral("Frame2"));
    frameButtons->setFrameShape(QFrame::Box);
    frameButtons->setFrameShadow(QFrame::Sunken);
    ui::setGeometryTwips(frameButtons, 120, 2460, 4305, 510);

    auto makeButton = [&](const char* name, const char* caption, double left, double width) {
        auto* b = new QPushButton(QString::fromLatin1(caption), frameButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false); // Enter is the key rules' business, not the dialog's
        b->setDefault(false);
        ui::setBackColor(b, back);
        ui::setGeometryTwips(b, left, 90, width, 345);
        return b;
    };
    cmd_Save = makeButton("cmd_Save", "&Save", 90, 1170);
    cmd_Test = makeButton("cmd_Test", "&Test Connection", 1320, 1590);
    cmd_Close = makeButton("cmd_Close", "&Close", 3030, 1170);

    setTabIndexes(
        {txt_ServerName, txt_DBName, txt_UserName, txt_Password, cmd_Save, cmd_Test, cmd_Close, txt_DefaultPort});
    SelectTextOnFocus(this);

    // Enter moves on to the next control (on a button it presses it); Esc is
    // "&Close". Typed or pasted text is cut to each box's limit; a longer
    // stored value is shown whole (LoadSettings).
    ui::KeyRules* keys = InstallFormKeyRules(this, true);
    keys->setCancelButton(cmd_Close);

    connect(cmd_Save, &QPushButton::clicked, this, [this] { Guarded([this] { cmd_Save_Click(); }); });
    connect(cmd_Test, &QPushButton::clicked, this, [this] { Guarded([this] { cmd_Test_Click(); }); });
    connect(cmd_Close, &QPushButton::clicked, this, [this] { Guarded([this] { cmd_Close_Click(); }); });

    // Load: the background picture from the main window's image list; the
    // window is not a child of the main window, so it is centred on the screen.
    ui::setBackgroundPicture(this, desktopPicture(QStringLiteral("reportGraphics")));
    IsLoaded = false;
    CenterForm(this, nullptr);
}

frm_DBConfig::~frm_DBConfig() = default;

void frm_DBConfig::showModal()
{
    if (g_window)
        delete g_window.data();
    QPointer<frm_DBConfig> w = new frm_DBConfig();
    g_window = w;
    w->exec(); // deletes the window when it closes
    if (w)
        delete w.data();
}

frm_DBConfig* frm_DBConfig::showModeless()
{
    // Kept by the program's window registry like every other window, as a
    // window of its own (never inside the main window's workspace).
    WindowRegistry& registry = WindowRegistry::current();
    const QString name = QStringLiteral("frm_DBConfig");
    if (!registry.has(name)) {
        registry.add(
            name,
            [] {
                g_window = new frm_DBConfig();
                return static_cast<QWidget*>(g_window.data());
            },
            WindowPlacement::TopLevel);
    }
    return qobject_cast<frm_DBConfig*>(registry.show(name));
}

void frm_DBConfig::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The store is read once per loading, before the user can touch the boxes.
    Guarded([this] { Form_Activate(); });
}

void frm_DBConfig::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (!activation_.activatedAnew(this, event))
        return;
    Guarded([this] { Form_Activate(); });
}

void frm_DBConfig::Form_Activate()
{
    if (!IsLoaded) {
        IsLoaded = true;
        LoadSettings();
    }
    if (txt_ServerName->isEnabled()) {
        txt_ServerName->setFocus(Qt::OtherFocusReason);
        txt_ServerName->selectAll();
    }
}

void frm_DBConfig::LoadSettings()
{
    const QString app = currentProgram().settingsAppName;
    struct Setting {
        QLineEdit* box;
        QString key;
        QString defaultKey;
    };
    const Setting settings[] = {
        {txt_ServerName, QStringLiteral("DBSN"), QStringLiteral("DBSN")},
        {txt_DBName, QStringLiteral("DBName"), QStringLiteral("DBName.") + app},
        {txt_UserName, QStringLiteral("UserName"), QStringLiteral("UserName")},
        {txt_Password, QStringLiteral("Password"), QStringLiteral("Password")},
        {txt_DefaultPort, QStringLiteral("PORT"), QStringLiteral("PORT")},
    };
    try {
        for (const Setting& s : settings)
            ui::KeyRules::showWhole(
                s.box, SettingsStore::readOrDefault(app, kSettingsSection, s.key, kDefaultsGroup, s.defaultKey));
    } catch (const db::DbError& e) {
        MessageBox::show(e.description(), Icon::Critical);
    }
}

namespace {
// A character the settings file cannot give back as it was typed: a tab, a
// line break or any other control character.
bool isUnstorable(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}
} // namespace

void frm_DBConfig::SaveSettings()
{
    const QString app = currentProgram().settingsAppName;
    struct Value {
        QString key;
        QLineEdit* box;
        QString label;
    };
    const Value values[] = {
        {QStringLiteral("DBSN"), txt_ServerName, QStringLiteral("Server Name")},
        {QStringLiteral("DBName"), txt_DBName, QStringLiteral("DB Name")},
        {QStringLiteral("UserName"), txt_UserName, QStringLiteral("User Name")},
        {QStringLiteral("Password"), txt_Password, QStringLiteral("DB Password")},
        {QStringLiteral("PORT"), txt_DefaultPort, QStringLiteral("Default Port")},
    };
    // A pasted tab, line break or other control character would not read back
    // as it was typed: nothing is stored, and the box that holds it is shown.
    for (const Value& v : values) {
        const QString text = v.box->text();
        if (std::any_of(text.cbegin(), text.cend(), isUnstorable)) {
            MessageBox::show(v.label
                                 + QStringLiteral(" holds a Tab, Line Break or other Control Character. "
                                                  "Please remove it and Save again..."),
                             Icon::Information);
            if (v.box->isEnabled()) {
                v.box->setFocus(Qt::OtherFocusReason);
                v.box->selectAll();
            }
            return;
        }
    }
    WaitCursor wait;
    try {
        // As typed; an empty box stores an empty value.
        for (const Value& v : values)
            SettingsStore::save(app, kSettingsSection, v.key, v.box->text());
    } catch (const db::DbError& e) {
        wait.restore();
        ShowError(e.description());
        return;
    }
    wait.restore();
    MessageBox::show(QStringLiteral("Please restart the application for new changes effect"), Icon::Information);
    reject();
}

void frm_DBConfig::cmd_Save_Click() { SaveSettings(); }

void frm_DBConfig::cmd_Test_Click()
{
    // A connection of its own: the program's connection is not touched, and
    // the port takes no part in the test.
    db::ConnectionPtr test = db::Connection::create();
    test->setConnectionTimeout(120);
    const QString cs = buildConnectionString(txt_ServerName->text(), txt_DBName->text(), txt_UserName->text(),
                                             txt_Password->text(), true);
    WaitCursor wait;
    try {
        test->open(cs);
        test->setCursorLocationClient();
    } catch (const db::DbError& e) {
        wait.restore();
        ShowError(e.description());
        return;
    } catch (const std::exception& e) {
        wait.restore();
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    wait.restore();
    if (test->state() == db::Connection::State::Open) {
        MessageBox::show(QStringLiteral("Database server successfully tested..."), Icon::Information);
        test->close();
    }
}

void frm_DBConfig::cmd_Close_Click() { reject(); }

} // namespace ward::shell
