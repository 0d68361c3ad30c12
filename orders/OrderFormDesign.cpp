#include "orders/OrderFormDesign.h"

#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace ward::orders {

using ui::DataCombo;
using ui::FlexGrid;
using ui::setGeometryTwips;
using ui::vbColor;

namespace {

constexpr int kFormWidth = 12180; // twips
constexpr int kFormHeight = 8835;
constexpr quint32 kFormBackColor = 0x00EBEBEB;

// A caption broken into lines at its own line breaks and at its blanks only,
// each line as long as fits the width: a word never breaks, not even at its
// hyphen ("X-Ray").
QString captionLines(const QString& caption, const QFontMetrics& fm, int width)
{
    // Measured as drawn: "&&" is one "&", a single "&" marks the access key.
    auto fits = [&fm, width](QString text) {
        text.replace(QLatin1String("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        return fm.horizontalAdvance(text) <= width;
    };
    QStringList lines;
    for (const QString& paragraph : caption.split(u'\n')) {
        if (fits(paragraph)) {
            lines << paragraph;
            continue;
        }
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && !fits(longer)) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines.join(u'\n');
}

// A command button whose caption wraps onto several lines when it is wider
// than the button, as the window's narrow button column needs.
class WrapButton : public QPushButton {
public:
    WrapButton(const QString& caption, QWidget* parent)
        : QPushButton(caption, parent)
    {
        setProperty("wordWrap", true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QString caption = opt.text;
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        const QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        p.drawItemText(r, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                       captionLines(caption, fontMetrics(), r.width()), QPalette::ButtonText);
    }
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* makeBox(QWidget* parent, const char* name, int maxLength)
{
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}

DataCombo* makeList(QWidget* parent, const char* name)
{
    auto* c = new DataCombo(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip = {})
{
    QPushButton* b = new WrapButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

QFrame* makeFrame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    ui::setBackColor(f, vbColor(kFormBackColor));
    return f;
}

void setInputColors(QWidget* w, quint32 back)
{
    if (!w)
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, vbColor(back));
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
    // A drop-down list that cannot be typed in draws its face as a shaded
    // button, whatever its palette says: its face takes the colour flat.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable())
        w->setStyleSheet(
            QStringLiteral(
                "QComboBox { background-color: %1; color: black; border: 1px solid gray; padding-left: 3px; }")
                .arg(vbColor(back).name()));
}

// The total box shows every character of its text: a total wider than the box
// at the design's font is drawn in a smaller one.
void fitTextToBox(QLineEdit* box, qreal designPointSize)
{
    QFont f = box->font();
    f.setPointSizeF(designPointSize);
    // The box draws its text inside a small margin on either side.
    const int room = box->contentsRect().width() - 6;
    while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(box->text()) > room)
        f.setPointSizeF(f.pointSizeF() - 0.75);
    box->setFont(f);
}

constexpr qreal kTotalPointSize = 29.25;

} // namespace

OrderFormDesign::OrderFormDesign(const OrderFormLook& look, const OrderFormParts& parts)
    : look_(look)
    , parts_(parts)
{}

void OrderFormDesign::buildControls(QWidget* form)
{
    form->setWindowTitle(look_.caption);
    form->setAutoFillBackground(true);
    ui::setBackColor(form, vbColor(kFormBackColor));

    lbl_Caption = makeLabel(form, "lbl_Caption", look_.heading);
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(15);
        f.setBold(true);
        lbl_Caption->setFont(f);
        QPalette pal = lbl_Caption->palette();
        pal.setColor(QPalette::WindowText, vbColor(look_.headingColor));
        lbl_Caption->setPalette(pal);
    }
    buildHeaderFrame(form);
    buildLinesFrame(form);
    buildTotalFrame(form);
    buildButtonFrame(form);
    setDesignStates();
}

// The header frame: patient, the four data-bound lists, date, order number
// with its look-up, remarks, order type.
void OrderFormDesign::buildHeaderFrame(QWidget* form)
{
    Frame2 = makeFrame(form, "Frame2");
    makeLabel(Frame2, "Label21", QStringLiteral("Patient ID"));
    txt_PatientID = makeBox(Frame2, "txt_PatientID", 9);
    makeLabel(Frame2, "Label4", QStringLiteral("Patient Name"));
    dbc_Patient = makeList(Frame2, "dbc_Patient");
    makeLabel(Frame2, "Label2", QStringLiteral("Date :"));
    dtp_Date = new QDateEdit(Frame2);
    dtp_Date->setObjectName(QStringLiteral("dtp_Date"));
    dtp_Date->setLocale(QLocale::c());
    dtp_Date->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    makeLabel(Frame2, "Label3", QStringLiteral("Order #"));
    txt_OrderNo = makeBox(Frame2, "txt_OrderNo", 0);
    txt_OrderNo->setAlignment(Qt::AlignCenter);
    txt_OrderNo->setEnabled(false);
    cmd_GO = makeButton(Frame2, "cmd_GO", QStringLiteral("&?"));
    makeLabel(Frame2, "Label5", QStringLiteral("Doctor Name"));
    dbc_Doctor = makeList(Frame2, "dbc_Doctor");
    makeLabel(Frame2, "Label1", QStringLiteral("Room No. "));
    dbc_Room = makeList(Frame2, "dbc_Room");
    if (parts_.panelCompany) {
        makeLabel(Frame2, "Label9", QStringLiteral("Panel Company"));
        dbc_PanelCompany = makeList(Frame2, "dbc_PanelCompany");
    }
    makeLabel(Frame2, "Label8", QStringLiteral("Remarks"));
    txt_Remarks = makeBox(Frame2, "txt_Remarks", 100);
    if (parts_.orderType) {
        makeLabel(Frame2, "Label10", QStringLiteral("Order Type :"));
        Cbo_OrderType = new QComboBox(Frame2);
        Cbo_OrderType->setObjectName(QStringLiteral("Cbo_OrderType"));
    }
}

// The lines frame: item list, notes, amount, add and clear, the line grid.
void OrderFormDesign::buildLinesFrame(QWidget* form)
{
    Frame1 = makeFrame(form, "Frame1");
    Label6 = makeLabel(Frame1, "Label6", look_.linesLabel);
    if (parts_.itemList)
        dbc_Test = makeList(Frame1, "dbc_Test");
    txt_Notes = makeBox(Frame1, "txt_Notes", 100);
    lbl_Quantity = makeLabel(Frame1, "lbl_Quantity", QStringLiteral("QTY"));
    // At most 9 typed characters; an amount the window puts in stays whole (showQty).
    txt_Qty = makeBox(Frame1, "txt_Qty", 9);
    txt_Qty->setAlignment(Qt::AlignCenter);
    cmd_AddEntry = makeButton(Frame1, "cmd_AddEntry", QStringLiteral("&Add "));
    cmd_ClearEntry = makeButton(Frame1, "cmd_ClearEntry", QStringLiteral("Clea&r "));
    Grid = new FlexGrid(Frame1);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// The total frame: the lines' total in large type.
void OrderFormDesign::buildTotalFrame(QWidget* form)
{
    Frame4 = makeFrame(form, "Frame4");
    Label23 = makeLabel(Frame4, "Label23", QStringLiteral("Total"));
    txt_NetQty = makeBox(Frame4, "txt_NetQty", 0);
    txt_NetQty->setReadOnly(true);
    txt_NetQty->setFrame(false);
    txt_NetQty->setAlignment(Qt::AlignCenter);
    txt_NetQty->setText(QStringLiteral("0"));
    {
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(kTotalPointSize);
        f.setBold(true);
        txt_NetQty->setFont(f);
        QObject::connect(txt_NetQty, &QLineEdit::textChanged, txt_NetQty,
                         [box = txt_NetQty] { fitTextToBox(box, kTotalPointSize); });
        QPalette pal = txt_NetQty->palette();
        pal.setColor(QPalette::Base, Qt::black);
        pal.setColor(QPalette::Text, vbColor(look_.totalColor));
        txt_NetQty->setPalette(pal);
    }
}

// The button frame and the status bar.
void OrderFormDesign::buildButtonFrame(QWidget* form)
{
    Frame3 = makeFrame(form, "Frame3");
    cmd_First = makeButton(Frame3, "cmd_First", QStringLiteral("|<"), QStringLiteral("Go to First Record"));
    cmd_Previous = makeButton(Frame3, "cmd_Previous", QStringLiteral("<"), QStringLiteral("Go To Previous Record"));
    cmd_Next = makeButton(Frame3, "cmd_Next", QStringLiteral(">"), QStringLiteral("Go To Next Record"));
    cmd_Last = makeButton(Frame3, "cmd_Last", QStringLiteral(">|"), QStringLiteral("Go To Last Record"));
    cmd_New = makeButton(Frame3, "cmd_New", look_.newCaption);
    Cmd_Delete = makeButton(Frame3, "Cmd_Delete", QStringLiteral("&Delete"));
    cmd_Print = makeButton(Frame3, "cmd_Print", QStringLiteral("&Print"));
    chk_AutoPrint = new QCheckBox(QStringLiteral("Auto Print"), Frame3);
    chk_AutoPrint->setObjectName(QStringLiteral("chk_AutoPrint"));
    cbo_PrintStyle = new QComboBox(Frame3);
    cbo_PrintStyle->setObjectName(QStringLiteral("cbo_PrintStyle"));
    cmd_Close = makeButton(Frame3, "cmd_Close", QStringLiteral("&Close"));

    stb_Message = new QStatusBar(form);
    stb_Message->setObjectName(QStringLiteral("stb_Message"));
    stb_Message->setSizeGripEnabled(false);
    stb_Panel1 = new QLabel(stb_Message);
    stb_Panel1->setObjectName(QStringLiteral("Panel1"));
    stb_Message->addWidget(stb_Panel1, 1);
}

// Input colours and fonts, the design's hidden controls and the controls no
// one types in.
void OrderFormDesign::setDesignStates()
{
    // Input colours and fonts.
    QList<QWidget*> inputs{txt_PatientID, txt_OrderNo, txt_Remarks, txt_Notes, txt_Qty, Cbo_OrderType};
    if (look_.inputLists)
        inputs << dbc_Patient << dbc_Doctor << dbc_Room << dbc_PanelCompany << dbc_Test;
    for (QWidget* w : inputs) {
        if (w && look_.inputPointSize > 0)
            w->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), look_.inputPointSize, true));
        setInputColors(w, look_.inputBackColor);
    }

    // The design's hidden controls: the amount box of the line (it holds the
    // rate) and the print controls; the windows print nothing.
    lbl_Quantity->hide();
    txt_Qty->hide();
    txt_Qty->setEnabled(false);
    cmd_Print->hide();
    cmd_Print->setEnabled(false);
    chk_AutoPrint->hide();
    chk_AutoPrint->setEnabled(false);
    cbo_PrintStyle->hide();
    cbo_PrintStyle->setEnabled(false);

    // The header lists and the date are filled by the window, never typed in;
    // the date, never changed by hand, needs no arrows and shows whole.
    dtp_Date->setEnabled(false);
    dtp_Date->setButtonSymbols(QAbstractSpinBox::NoButtons);
    for (QWidget* w : std::initializer_list<QWidget*>{dbc_Patient, dbc_Doctor, dbc_Room, dbc_PanelCompany})
        if (w)
            w->setEnabled(false);
}

DesignPlaces OrderFormDesign::designTable()
{
    // Header: two rows of captions (210 high) over boxes (315 high); the
    // total right of the header; the entry row over the grid; the buttons in
    // a column right of the lines.
    return {
        {"", 0, 0, kFormWidth, kFormHeight},     {"lbl_Caption", 120, 30, 8000, 390},
        {"Frame2", 60, 420, 8820, 1140},         {"Label21", 60, 30, 1020, 210},
        {"txt_PatientID", 60, 240, 1020, 315},   {"Label4", 1110, 30, 3420, 210},
        {"dbc_Patient", 1110, 240, 3420, 315},   {"Label2", 4560, 30, 1560, 210},
        {"dtp_Date", 4560, 240, 1560, 315},      {"Label3", 6150, 30, 1080, 210},
        {"txt_OrderNo", 6150, 240, 1080, 315},   {"cmd_GO", 7260, 210, 480, 375},
        {"Label5", 60, 570, 2100, 210},          {"dbc_Doctor", 60, 780, 2100, 315},
        {"Label1", 2190, 570, 1320, 210},        {"dbc_Room", 2190, 780, 1320, 315},
        {"Label9", 3540, 570, 1860, 210},        {"dbc_PanelCompany", 3540, 780, 1860, 315},
        {"Label8", 5430, 570, 1860, 210},        {"txt_Remarks", 5430, 780, 1860, 315},
        {"Label10", 7350, 570, 1410, 210},       {"Cbo_OrderType", 7350, 780, 1410, 315},
        {"Frame4", 8940, 420, 3180, 1140},       {"Label23", 60, 30, 3060, 210},
        {"txt_NetQty", 60, 255, 3060, 840},      {"Frame1", 60, 1590, 10680, 6930},
        {"Label6", 120, 150, 6000, 195},         {"dbc_Test", 120, 360, 5400, 315},
        {"txt_Notes", 5580, 360, 3000, 315},     {"lbl_Quantity", 7800, 150, 780, 195},
        {"txt_Qty", 7800, 360, 780, 315},        {"cmd_AddEntry", 8640, 330, 900, 360},
        {"cmd_ClearEntry", 9600, 330, 900, 360}, {"Grid", 120, 720, 10440, 6150},
        {"Frame3", 10800, 1590, 1320, 6930},     {"cmd_First", 60, 120, 600, 450},
        {"cmd_Previous", 660, 120, 600, 450},    {"cmd_Next", 60, 570, 600, 450},
        {"cmd_Last", 660, 570, 600, 450},        {"cmd_New", 60, 1140, 1200, 1050},
        {"Cmd_Delete", 60, 2280, 1200, 495},     {"cmd_Print", 60, 2865, 1200, 495},
        {"chk_AutoPrint", 60, 3420, 1200, 255},  {"cbo_PrintStyle", 60, 3735, 1200, 315},
        {"cmd_Close", 60, 6300, 1200, 495},      {"stb_Message", 0, 8535, kFormWidth, 300},
    };
}

void changePlaces(DesignPlaces& places, std::initializer_list<ControlPlace> changes)
{
    for (const ControlPlace& change : changes) {
        auto same = [&](const ControlPlace& p) { return qstrcmp(p.name, change.name) == 0; };
        if (auto it = std::find_if(places.begin(), places.end(), same); it != places.end())
            *it = change;
        else
            places.push_back(change);
    }
}

void OrderFormDesign::placeControls(QWidget* form, const DesignPlaces& places)
{
    for (const ControlPlace& p : places) {
        if (!*p.name) {
            form->setFixedSize(ui::twipsSize(p.width, p.height));
            continue;
        }
        // A control the window does not have (an optional list) is skipped.
        if (auto* w = form->findChild<QWidget*>(QLatin1String(p.name)))
            setGeometryTwips(w, p.left, p.top, p.width, p.height);
    }
}

} // namespace ward::orders
