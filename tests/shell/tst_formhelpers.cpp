// The shared form helpers and key rules, driven through a real window with
// real key presses.
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyRules.h"
#include "platform/ui/MessageBox.h"
#include "shell/FormHelpers.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace ward::shell;
using ward::ui::FlexGrid;
using ward::ui::MessageBox;

namespace {

// Creates a T owned by parent and gives it an object name from a Latin-1 literal, so the tests can
// find every control again with findChild by that name.
template <typename T>
T* make(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A window whose controls cover what the tab-order rule must skip: a label
// and a frame that carry a TabIndex, a disabled, a hidden and a no-TabStop box.
// txt_TieA and txt_TieB share TabIndex 8; txt_TieA comes first in the form.
std::unique_ptr<QWidget> tabForm()
{
    // The form is handed back in a unique_ptr, and its child controls are deleted with it at the
    // end of each test.
    auto form = std::make_unique<QWidget>();
    form->setObjectName("frm_Tabs");
    auto* layout = new QVBoxLayout(form.get());
    auto* first = make<QLineEdit>(form.get(), "txt_First");
    auto* caption = make<QLabel>(form.get(), "lbl_Caption");
    auto* disabled = make<QLineEdit>(form.get(), "txt_Disabled");
    auto* hidden = make<QLineEdit>(form.get(), "txt_Hidden");
    auto* noStop = make<QLineEdit>(form.get(), "txt_NoStop");
    auto* frame = make<QFrame>(form.get(), "fra_Box");
    auto* second = make<QLineEdit>(form.get(), "txt_Second");
    auto* tieA = make<QLineEdit>(form.get(), "txt_TieA");
    auto* tieB = make<QLineEdit>(form.get(), "txt_TieB");
    auto* last = make<QCheckBox>(form.get(), "chk_Last");
    auto* cancel = make<QPushButton>(form.get(), "cmd_Cancel");
    // Each control is added to the layout in the order listed, which is the form order that
    // settles equal TabIndex values.
    for (QWidget* w : std::initializer_list<QWidget*>{first, caption, disabled, hidden, noStop, frame, second, tieA,
                                                      tieB, last, cancel})
        layout->addWidget(w);

    caption->setText("Patient");
    first->setText("P-0001");
    second->setText("Paracetamol 500");
    tieA->setText("tie a");
    tieB->setText("tie b");
    // The disabled box, the hidden box and the hidden cancel button keep their TabIndex, so the
    // rule has to skip them by their state and not because they lack an index.
    disabled->setEnabled(false);
    hidden->hide();
    // cmd_Cancel holds the highest TabIndex but is hidden, so chk_Last is the last real tab stop
    // and Enter there has nowhere further to go.
    cancel->hide();

    // The order of this list is the tab order the Enter and FocusNextControl tests depend on:
    // txt_First, then the skipped controls, then txt_Second.
    setTabIndexes({first, caption, disabled, hidden, noStop, frame, second});
    setTabStop(noStop, false);
    // txt_TieB receives its index before txt_TieA, so a tie settled by the order of assignment
    // would pick txt_TieB; the tests expect txt_TieA, the one that comes first in the form.
    setTabIndex(tieB, 8);
    setTabIndex(tieA, 8);
    setTabIndex(last, 9);
    setTabIndex(cancel, 10);
    return form;
}

// A window with a search box, a whole-number box and an amount box.
struct KeyForm {
    // Default member initializers run in declaration order, so form must stay declared first; the
    // controls below use form.get() as their parent.
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    QLineEdit* key = make<QLineEdit>(form.get(), "txt_Key");
    QLineEdit* qty = make<QLineEdit>(form.get(), "txt_Qty");
    QLineEdit* amount = make<QLineEdit>(form.get(), "txt_Amount");
    QPushButton* ok = make<QPushButton>(form.get(), "cmd_OK");
    QPushButton* cancel = make<QPushButton>(form.get(), "cmd_Cancel");
    // Set by the constructor from InstallFormKeyRules; the test code never deletes it.
    ward::ui::KeyRules* rules = nullptr;
    // Counts each call of the search callback given to addSearchBox; the search tests compare it
    // after each key.
    int searches = 0;

    // enterWhenEmpty is passed on to addSearchBox; searchKeys shows that with false, Enter in an
    // empty search box moves on instead of searching.
    explicit KeyForm(bool enterWhenEmpty = true)
    {
        auto* layout = new QVBoxLayout(form.get());
        for (QWidget* w : std::initializer_list<QWidget*>{key, qty, amount, ok, cancel})
            layout->addWidget(w);
        setTabIndexes({key, qty, amount, ok, cancel});
        // The rules object has to exist before the cancel button, search box and number boxes can
        // be registered on it.
        rules = InstallFormKeyRules(form.get());
        rules->setCancelButton(cancel);
        // The callback captures this, so a KeyForm must stay where it was built; moving it would
        // leave the callback counting into the old object.
        rules->addSearchBox(
            key, [this] { ++searches; }, enterWhenEmpty);
        // false makes txt_Qty a whole-number box; true makes txt_Amount an amount box that also
        // takes points, as numberBoxTyping shows.
        rules->addNumberBox(qty, false);
        rules->addNumberBox(amount, true);
    }
};

// Returns false if the window is not active before qWaitForWindowActive times out; the tests
// QVERIFY the result because key clicks reach only the active window.
bool showAndActivate(QWidget* w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

// Every slot builds its own windows on the stack or in a unique_ptr, so nothing carries over from
// one test to the next.
class TestFormHelpers : public QObject {
    Q_OBJECT

private slots:
    // Message boxes are recorded rather than shown, so ShowError and similar calls do not block
    // the test.
    void init() { MessageBox::startRecording(); }
    void cleanup()
    {
        // Fails the test if any answer prepared for a message box was never consumed.
        QCOMPARE(MessageBox::unusedAnswers(), 0);
        MessageBox::stopRecording();
    }

    // A control is a tab stop here only if it is a shown, enabled control that can take focus, has
    // a TabIndex and keeps TabStop on; each skipped control in tabForm fails one of these tests.
    void isTabStop()
    {
        auto form = tabForm();
        QVERIFY(showAndActivate(form.get()));
        QVERIFY(IsTabStop(form->findChild<QLineEdit*>("txt_First")));
        QVERIFY(IsTabStop(form->findChild<QCheckBox*>("chk_Last")));
        for (const char* name : {"lbl_Caption", "txt_Disabled", "txt_Hidden", "txt_NoStop", "fra_Box", "cmd_Cancel"})
            QVERIFY2(!IsTabStop(form->findChild<QWidget*>(name)), name);
        QVERIFY(!IsTabStop(nullptr));
        // A box that was never given a TabIndex is no tab stop, even though it is visible and
        // enabled.
        QLineEdit noIndex(form.get());
        noIndex.show();
        QVERIFY(!IsTabStop(&noIndex));
        // A TabIndex of -1 counts the same as having none.
        setTabIndex(&noIndex, -1);
        QVERIFY(!IsTabStop(&noIndex));
    }

    void enterMovesToNextTabStop_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        // Return from txt_First has to pass over five controls, each of which fails a different
        // tab-stop condition, before it lands on txt_Second.
        QTest::newRow("Return skips label, disabled, hidden, no-TabStop and frame")
            << "txt_First" << int(Qt::Key_Return) << int(Qt::NoModifier) << "txt_Second";
        // Keypad Enter comes with KeypadModifier and must behave exactly like Return.
        QTest::newRow("keypad Enter") << "txt_First" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "txt_Second";
        QTest::newRow("equal TabIndex: the earlier control")
            << "txt_Second" << int(Qt::Key_Return) << int(Qt::NoModifier) << "txt_TieA";
        QTest::newRow("past the equal TabIndex")
            << "txt_TieA" << int(Qt::Key_Return) << int(Qt::NoModifier) << "chk_Last";
        // There is no wrap-around to txt_First, and hidden cmd_Cancel with TabIndex 10 is not
        // taken either.
        QTest::newRow("last control stays") << "chk_Last" << int(Qt::Key_Return) << int(Qt::NoModifier) << "chk_Last";
    }
    void enterMovesToNextTabStop()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        auto form = tabForm();
        // The default second argument turns on the rule that moves focus on Enter;
        // enterWithoutTheRuleDoesNotMove passes false.
        InstallFormKeyRules(form.get());
        QVERIFY(showAndActivate(form.get()));
        auto* from = form->findChild<QWidget*>(start);
        from->setFocus();
        // Confirms that focus really arrived before the key is sent, so a failure below is about
        // the rule and not about setFocus.
        QCOMPARE(QApplication::focusWidget(), from);

        QTest::keyClick(from, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }

    void enterSelectsTheWholeTextOfTheBoxReached()
    {
        auto form = tabForm();
        InstallFormKeyRules(form.get());
        QVERIFY(showAndActivate(form.get()));
        auto* first = form->findChild<QLineEdit*>("txt_First");
        auto* second = form->findChild<QLineEdit*>("txt_Second");
        first->setFocus();
        // A partial selection made earlier must be replaced by selecting the whole text once Enter
        // reaches the box.
        second->setSelection(0, 4); // a part selected earlier gives way to the whole text
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(second->selectedText(), QString("Paracetamol 500"));
        // Typing replaces the selected text.
        QTest::keyClicks(second, "Ibuprofen");
        QCOMPARE(second->text(), QString("Ibuprofen"));
    }

    void enterWithoutTheRuleDoesNotMove()
    {
        auto form = tabForm();
        // With the second argument false the rules are installed but Enter stays a plain key, so
        // focus does not move.
        InstallFormKeyRules(form.get(), false);
        QVERIFY(showAndActivate(form.get()));
        auto* first = form->findChild<QLineEdit*>("txt_First");
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), first);
    }

    void focusNextControlBothWays_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("expected");
        // Direction 0 moves forward, and every other value moves backward, which is why 1 and -1
        // give the same result.
        QTest::newRow("back to the previous tab stop") << "txt_Second" << 1 << "txt_First";
        QTest::newRow("any non-zero direction is back") << "txt_Second" << -1 << "txt_First";
        // Going backward from TabIndex 9 onto the tie at 8 also gives txt_TieA, the earlier
        // control in the form, just as going forward does.
        QTest::newRow("back onto equal TabIndex: the earlier control") << "chk_Last" << 1 << "txt_TieA";
        QTest::newRow("nothing before the first") << "txt_First" << 1 << "txt_First";
        QTest::newRow("no wrap-around after the last") << "chk_Last" << 0 << "chk_Last";
        // Starting from a control that is no tab stop, focus stays where it was.
        QTest::newRow("from a control that is no tab stop") << "txt_NoStop" << 0 << "txt_NoStop";
    }
    void focusNextControlBothWays()
    {
        QFETCH(QString, start);
        QFETCH(int, direction);
        QFETCH(QString, expected);
        auto form = tabForm();
        QVERIFY(showAndActivate(form.get()));
        auto* from = form->findChild<QWidget*>(start);
        from->setFocus();
        QCOMPARE(QApplication::focusWidget(), from);
        // Called directly with no key rules installed, so the move comes from FocusNextControl
        // alone.
        FocusNextControl(form.get(), from, direction);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }

    void backwardSelectsTheText()
    {
        auto form = tabForm();
        QVERIFY(showAndActivate(form.get()));
        auto* tieA = form->findChild<QLineEdit*>("txt_TieA");
        auto* second = form->findChild<QLineEdit*>("txt_Second");
        tieA->setFocus();
        // Selects "mol" only; moving backward onto the box must widen this to the whole text.
        second->setSelection(5, 3);
        FocusNextControl(form.get(), tieA, 1);
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(second->selectedText(), QString("Paracetamol 500"));
    }

    void textBoxesSelectTheirTextOnFocus()
    {
        auto form = tabForm();
        QVERIFY(showAndActivate(form.get()));
        auto* first = form->findChild<QLineEdit*>("txt_First");
        auto* second = form->findChild<QLineEdit*>("txt_Second");
        // Without the helper a box focused by code keeps its caret.
        second->setFocus(Qt::OtherFocusReason);
        QVERIFY(!second->hasSelectedText());

        // Focus goes to txt_First first so that the later setFocus on txt_Second is a real focus
        // change, which the helper can react to.
        first->setFocus();
        // From here on, every text box of the form selects its whole text whenever it takes focus,
        // including focus set by code.
        SelectTextOnFocus(form.get());
        second->setFocus(Qt::OtherFocusReason);
        QCOMPARE(second->selectedText(), QString("Paracetamol 500"));

        second->deselect();
        // Selects the whole text of the box that has focus again after deselect cleared it.
        SelectActiveText(form.get());
        QCOMPARE(second->selectedText(), QString("Paracetamol 500"));
    }

    void gridHeaderFromTriples()
    {
        FlexGrid grid;
        grid.setCols(5);
        grid.setRows(6);
        // The list is read as name, width, alignment triples; the trailing "left over" is no
        // complete triple and is dropped, which leaves 2 columns.
        SetGridHeader(&grid, {"Item", 3000, 1, "Qty", 900, 7, "left over"});
        QCOMPARE(grid.cols(), 2);
        // The header call also resets the grid to its header row alone, replacing the 6 rows set
        // before.
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.textMatrix(0, 0), QString("Item"));
        QCOMPARE(grid.textMatrix(0, 1), QString("Qty"));
        // colWidth returns the width in twips as given, while columnWidth is in pixels: 3000 / 15
        // = 200 and 900 / 15 = 60.
        QCOMPARE(grid.colWidth(0), 3000);
        QCOMPARE(grid.columnWidth(0), 200);
        QCOMPARE(grid.columnWidth(1), 60);
        QCOMPARE(grid.colAlignment(0), 1);
        QCOMPARE(grid.colAlignment(1), 7);
        // Alignment 7 shows as right-aligned and vertically centred in the header item.
        QCOMPARE(grid.horizontalHeaderItem(1)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void gridHeaderZeroWidthHidesAColumnThatKeepsData()
    {
        FlexGrid grid;
        // Four complete triples; the trailing "x", 1 is incomplete and is dropped.
        SetGridHeader(&grid, {"Code", 0, 1, "Item", 2400, 1, "Amount", 1200, 7, "Status", 900, 4, "x", 1});
        QCOMPARE(grid.cols(), 4);
        // A width of 0 hides the column; the column still exists and still stores cell text.
        QVERIFY(grid.isColumnHidden(0));
        QCOMPARE(grid.colWidth(0), 0);
        grid.setRows(2);
        // Text can be written to and read from the hidden column, and header row 0 keeps "Code".
        grid.setTextMatrix(1, 0, "ORD-77");
        grid.setTextMatrix(1, 1, "Aspirin");
        QCOMPARE(grid.textMatrix(1, 0), QString("ORD-77"));
        QCOMPARE(grid.textMatrix(0, 0), QString("Code"));
        QVERIFY(!grid.isColumnHidden(1));
        QCOMPARE(grid.colAlignment(3), 4);
    }

    void showErrorBox()
    {
        ShowError("Cannot save the order.");
        // With recording on, ShowError records exactly one prompt, whose title, icon and buttons
        // are compared below.
        QCOMPARE(MessageBox::recorded().size(), 1);
        const ward::ui::Prompt p = MessageBox::last();
        QCOMPARE(p.text, QString("Cannot save the order."));
        // The title is compared as exact text.
        QCOMPARE(p.title, QString("Error occured"));
        QCOMPARE(p.icon, ward::ui::Icon::Critical);
        QCOMPARE(p.buttons, ward::ui::Buttons::Ok);
    }

    void centerFormOnTheScreenWhenNotAChild()
    {
        // The frame is never shown and the form is not added to its MDI area, so CenterForm uses
        // the form's screen rather than the frame.
        QMainWindow frame;
        frame.setCentralWidget(new QMdiArea);
        QWidget form;
        form.resize(300, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        CenterForm(&form, &frame);
        const QRect screen = form.screen()->availableGeometry();
        // A tolerance of one pixel allows for halving an odd difference between the screen and
        // frame sizes.
        QVERIFY2(qAbs(form.frameGeometry().center().x() - screen.center().x()) <= 1,
                 qPrintable(QString::number(form.x())));
        QVERIFY2(qAbs(form.frameGeometry().center().y() - screen.center().y()) <= 1,
                 qPrintable(QString::number(form.y())));
        // Centering moves the form without resizing it.
        QCOMPARE(form.size(), QSize(300, 200));
    }

    void childWindowsOfTheFrame()
    {
        QMainWindow frame;
        auto* area = new QMdiArea;
        frame.setCentralWidget(area);
        frame.resize(1000, 700);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto* form = new QWidget;
        // addSubWindow wraps the form in a QMdiSubWindow, and the helpers move and resize that
        // sub-window, not the form inside it.
        QMdiSubWindow* sub = area->addSubWindow(form);
        sub->resize(400, 300);
        sub->show();
        const QSize inner = area->viewport()->size();
        // The viewport must be larger than the sub-window, or the expected centred position would
        // be negative.
        QVERIFY(inner.width() > 400 && inner.height() > 300);

        CenterForm(form, &frame);
        // The sub-window is centred in the MDI viewport; with an inner width of 980 the expected x
        // is 490 - 200 = 290.
        QCOMPARE(sub->pos(), QPoint(inner.width() / 2 - 200, inner.height() / 2 - 150));
        QCOMPARE(sub->size(), QSize(400, 300));

        // 1000 px = 15000 twips, less 175 = 14825 twips = 988 px;
        // 700 px = 10500 twips, less 1400 = 9100 twips = 607 px.
        SizeToMainWindow(form, QSize(1000, 700));
        // The sub-window is moved to the top-left corner of the area before it is resized.
        QCOMPARE(sub->pos(), QPoint(0, 0));
        QCOMPARE(sub->size(), QSize(988, 607));
    }

    void numberBoxTyping_data()
    {
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("digits") << false << "12"
                                << "30"
                                << "1230";
        // Spaces, signs, thousands separators, money signs and letters are refused by both kinds
        // of box, and each is checked as its own row.
        for (const char* key : {" ", "+", ",", "-", "$", "a"}) {
            QTest::addRow("whole number refuses '%s'", key) << false << "12" << key << "12";
            QTest::addRow("amount refuses '%s'", key) << true << "12" << key << "12";
        }
        QTest::newRow("whole number refuses '.'") << false << "12"
                                                  << "."
                                                  << "12";
        // An amount box accepts a point; a whole-number box refuses it in the row above.
        QTest::newRow("amount takes '.'") << true << "12"
                                          << ".5"
                                          << "12.5";
        // A point always passes an amount box: the amount is the text's leading number.
        QTest::newRow("amount takes a second '.'") << true << "1.5"
                                                   << "."
                                                   << "1.5.";
        QTest::newRow("amount takes '.' alone") << true << ""
                                                << "."
                                                << ".";
        // Typing filters key by key: the refused keys drop out and the digits and points stay,
        // unlike pasting, which is all or nothing.
        QTest::newRow("mixed keys keep digits and points") << true << ""
                                                           << "1-2,3.4.5$"
                                                           << "123.4.5";
    }
    void numberBoxTyping()
    {
        QFETCH(bool, amount);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        KeyForm f;
        QVERIFY(showAndActivate(f.form.get()));
        QLineEdit* box = amount ? f.amount : f.qty;
        box->setText(before);
        box->setFocus();
        // end(false) moves the caret to the end without selecting, so typed keys are appended
        // instead of replacing the text.
        box->end(false);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), after);
    }

    void numberBoxBackspaceAlwaysWorks()
    {
        KeyForm f;
        QVERIFY(showAndActivate(f.form.get()));
        // With the caret after "5", Backspace removes the digit and leaves a lone point, which an
        // amount box keeps.
        f.amount->setText("5.");
        f.amount->setFocus();
        f.amount->setCursorPosition(1);
        QTest::keyClick(f.amount, Qt::Key_Backspace);
        QCOMPARE(f.amount->text(), QString("."));
        f.qty->setText("405");
        f.qty->setFocus();
        f.qty->end(false);
        QTest::keyClick(f.qty, Qt::Key_Backspace);
        QCOMPARE(f.qty->text(), QString("40"));
    }

    void numberBoxPaste_data()
    {
        QTest::addColumn<bool>("amount");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::newRow("digits") << false << "42"
                                << "1042";
        QTest::newRow("letters refused") << false << "abc"
                                         << "10";
        QTest::newRow("negative refused") << false << "-5"
                                          << "10";
        // A paste that holds even one refused character is rejected whole: "1,000" does not become
        // "1000".
        QTest::newRow("thousands refused") << true << "1,000"
                                           << "10";
        QTest::newRow("money sign refused") << true << "$5"
                                            << "10";
        QTest::newRow("spaces refused") << true << " 5"
                                        << "10";
        QTest::newRow("point in whole number refused") << false << ".5"
                                                       << "10";
        QTest::newRow("decimals in amount") << true << ".25"
                                            << "10.25";
    }
    void numberBoxPaste()
    {
        QFETCH(bool, amount);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        KeyForm f;
        QVERIFY(showAndActivate(f.form.get()));
        QLineEdit* box = amount ? f.amount : f.qty;
        box->setText("10");
        box->setFocus();
        box->end(false);
        QGuiApplication::clipboard()->setText(clipboard);
        // Confirms the clipboard really holds the text, so a failure below is not caused by the
        // clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), after);
        // The context menu's Paste goes the same way.
        box->setText("10");
        box->end(false);
        // Calls the paste slot directly, the path the context menu's Paste uses, and must give the
        // same result as Ctrl+V.
        box->paste();
        QCOMPARE(box->text(), after);
    }

    void limitCountsWholeCharacters_data()
    {
        // A box limited to 5 characters; "\U0001F600" is one character outside the basic plane.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        // This character is two UTF-16 units in a QString but counts as one character for the
        // limit.
        const QString smile = QString::fromUcs4(U"\U0001F600");
        // "abcd" plus the emoji is 6 UTF-16 units but 5 characters, so it fits the limit of 5.
        QTest::newRow("emoji as the last character") << "abcd" << 4 << smile << QString("abcd" + smile);
        QTest::newRow("second emoji beyond the limit")
            << "abcd" << 4 << QString(smile + smile) << QString("abcd" + smile);
        QTest::newRow("long paste cut to the limit") << "ab" << 2 << "cdefgh"
                                                     << "abcde";
        // With the caret at 2 there is room for one more character, so only "X" goes in and "cd"
        // stays after it.
        QTest::newRow("paste in the middle keeps the rest") << "abcd" << 2 << "XYZ"
                                                            << "abXcd";
        // The box already holds 5 characters, 6 UTF-16 units, so the pasted "e" is refused.
        QTest::newRow("full box takes nothing")
            << QString("abc" + smile + "d") << 5 << "e" << QString("abc" + smile + "d");
    }
    void limitCountsWholeCharacters()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QWidget form;
        auto* box = make<QLineEdit>(&form, "txt_Remarks");
        box->setMaxLength(5);
        // No number box is registered; the whole-character limit applies to the box through the
        // form's key rules alone.
        InstallFormKeyRules(&form);
        QVERIFY(showAndActivate(&form));
        box->setText(before);
        box->setFocus();
        box->setCursorPosition(cursor);
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), after);
        // characterCount counts whole characters; the test confirms that the result never exceeds
        // the limit.
        QVERIFY(ward::ui::KeyRules::characterCount(box->text()) <= 5);
    }

    void pasteTakesWhatTypingTakes()
    {
        // Pasted points pass an amount box as typed ones do (the amount is the
        // text's leading number); pasted signs do not.
        KeyForm f;
        QVERIFY(showAndActivate(f.form.get()));
        f.amount->setText("1.5");
        f.amount->setFocus();
        f.amount->end(false);
        QGuiApplication::clipboard()->setText("2.5");
        QTest::keyClick(f.amount, Qt::Key_V, Qt::ControlModifier);
        // Pasting "2.5" after "1.5" gives a text with two points, because points are never refused
        // in an amount box.
        QCOMPARE(f.amount->text(), QString("1.52.5"));
        QGuiApplication::clipboard()->setText("-1");
        QTest::keyClick(f.amount, Qt::Key_V, Qt::ControlModifier);
        // The "-" makes the whole paste fail, so the text is unchanged.
        QCOMPARE(f.amount->text(), QString("1.52.5"));
    }

    void escClicksTheCancelButton_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("clicks");
        QTest::newRow("shown and enabled") << true << true << 1;
        // Esc still clicks a hidden cancel button as long as it is enabled; only a disabled button
        // is left alone.
        QTest::newRow("hidden but enabled") << false << true << 1;
        QTest::newRow("disabled") << true << false << 0;
        QTest::newRow("hidden and disabled") << false << false << 0;
    }
    void escClicksTheCancelButton()
    {
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        QFETCH(int, clicks);
        KeyForm f;
        // Visibility and enabled state are set before the form is shown, so the hidden button
        // never appears.
        f.cancel->setVisible(visible);
        f.cancel->setEnabled(enabled);
        // Counts clicked signals; clicks gives the expected count for each row.
        QSignalSpy clicked(f.cancel, &QPushButton::clicked);
        QVERIFY(showAndActivate(f.form.get()));
        f.qty->setFocus();
        QTest::keyClick(f.qty, Qt::Key_Escape);
        QCOMPARE(clicked.count(), clicks);
    }

    void searchKeys_data()
    {
        QTest::addColumn<bool>("enterWhenEmpty");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("searches");
        QTest::addColumn<QString>("focus");
        // F1 in the search box searches whatever the box holds and whatever enterWhenEmpty is, and
        // focus stays in the box.
        QTest::newRow("F1 in an empty box") << true << "" << int(Qt::Key_F1) << 1 << "txt_Key";
        QTest::newRow("F1 in a filled box") << true << "A12" << int(Qt::Key_F1) << 1 << "txt_Key";
        QTest::newRow("F1 without Enter search") << false << "" << int(Qt::Key_F1) << 1 << "txt_Key";
        QTest::newRow("Enter in an empty box") << true << "" << int(Qt::Key_Return) << 1 << "txt_Key";
        // Whitespace alone counts as empty, so Enter searches.
        QTest::newRow("Enter in a blank box") << true << "  " << int(Qt::Key_Return) << 1 << "txt_Key";
        // Enter in a filled search box does not search; it moves to the next tab stop like any
        // other box.
        QTest::newRow("Enter in a filled box moves on") << true << "A12" << int(Qt::Key_Return) << 0 << "txt_Qty";
        QTest::newRow("Enter in an empty box without Enter search")
            << false << "" << int(Qt::Key_Return) << 0 << "txt_Qty";
    }
    void searchKeys()
    {
        QFETCH(bool, enterWhenEmpty);
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(int, searches);
        QFETCH(QString, focus);
        KeyForm f(enterWhenEmpty);
        QVERIFY(showAndActivate(f.form.get()));
        f.key->setText(text);
        f.key->setFocus();
        QTest::keyClick(f.key, Qt::Key(key));
        QCOMPARE(f.searches, searches);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // F1 elsewhere searches nothing.
        QTest::keyClick(f.qty, Qt::Key_F1);
        QCOMPARE(f.searches, searches);
    }

    void keysOfTheRulesComeBeforeShortcuts()
    {
        KeyForm f;
        // The form's own actions use F1 and Esc as shortcuts, the same keys the rules handle.
        auto* help = new QAction(f.form.get());
        help->setShortcut(Qt::Key_F1);
        auto* close = new QAction(f.form.get());
        close->setShortcut(Qt::Key_Escape);
        f.form->addAction(help);
        f.form->addAction(close);
        QSignalSpy helped(help, &QAction::triggered);
        QSignalSpy closed(close, &QAction::triggered);
        QSignalSpy cancelled(f.cancel, &QPushButton::clicked);
        QVERIFY(showAndActivate(f.form.get()));
        f.key->setFocus();
        QTest::keyClick(f.key, Qt::Key_F1);
        QTest::keyClick(f.key, Qt::Key_Escape);
        QCOMPARE(f.searches, 1);
        QCOMPARE(cancelled.count(), 1);
        // The rules consumed F1 and Esc, so neither shortcut action fired.
        QCOMPARE(helped.count(), 0);
        QCOMPARE(closed.count(), 0);
        // Where no rule applies the shortcut still works.
        f.qty->setFocus();
        QTest::keyClick(f.qty, Qt::Key_F1);
        // txt_Qty has no F1 rule, so the F1 shortcut reaches the help action.
        QCOMPARE(helped.count(), 1);
    }

    void enterClicksAFocusedButton()
    {
        KeyForm f;
        QSignalSpy clicked(f.ok, &QPushButton::clicked);
        QVERIFY(showAndActivate(f.form.get()));
        f.ok->setFocus();
        // Enter on a focused button clicks it instead of moving to the next tab stop.
        QTest::keyClick(f.ok, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
    }

    // An access key is a click that first gives the button the focus, in the
    // window the user works in, before a menu title of the same letter; a
    // disabled or hidden button takes no access key.
    void accessKeyIsAClickWithTheFocus()
    {
        QMainWindow frame;
        // The "&Orders" menu uses the same access letter O as the "&OK" button, so the test can
        // tell which one took Alt+O.
        QMenu* orders = frame.menuBar()->addMenu(QStringLiteral("&Orders"));
        orders->addAction(QStringLiteral("Entry"));
        auto* area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        KeyForm f;
        f.ok->setText(QStringLiteral("&OK"));
        f.cancel->setText(QStringLiteral("&Cancel"));
        // The form lives in an MDI sub-window of the frame, the window the user works in.
        area->addSubWindow(f.form.get());
        QWidget* focusAtClick = nullptr;
        QSignalSpy clicked(f.ok, &QPushButton::clicked);
        // Stores which widget had focus when the click arrived, to prove the button was focused
        // before it was clicked.
        connect(f.ok, &QPushButton::clicked, this, [&] { focusAtClick = QApplication::focusWidget(); });
        QSignalSpy menuShown(orders, &QMenu::aboutToShow);
        frame.show();
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        f.key->setFocus();

        ward::test::keyAtFocus(Qt::Key_O, Qt::AltModifier);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(focusAtClick, static_cast<QWidget*>(f.ok));
        // The menu did not open, so the button came before the menu title with the same letter.
        QCOMPARE(menuShown.count(), 0);
        QVERIFY(!QApplication::activePopupWidget());

        // The same with no control focused: the key arrives at the frame.
        f.ok->clearFocus();
        QVERIFY(!QApplication::focusWidget());
        QTest::keyClick(&frame, Qt::Key_O, Qt::AltModifier);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.ok));

        f.key->setFocus();
        // A disabled "&OK" and a hidden "&Cancel" must ignore access keys; Alt+C then leaves focus
        // in txt_Key.
        f.ok->setEnabled(false);
        f.cancel->hide();
        QSignalSpy cancelled(f.cancel, &QPushButton::clicked);
        ward::test::keyAtFocus(Qt::Key_C, Qt::AltModifier);
        QCOMPARE(cancelled.count(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.key));
        // Closes any popup the Alt key may have opened, so the next test starts without one.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    // The keys of a data-bound list arrive at the list, which has the focus
    // for its editor: F1 there runs the editor's search.
    void searchKeyOfAListWithAnEditor()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* items = make<ward::ui::DataCombo>(&form, "dbc_Test");
        auto* other = make<QLineEdit>(&form, "txt_Other");
        layout->addWidget(items);
        layout->addWidget(other);
        setTabIndexes({items, other});
        // The Enter rule is off; only the F1 search is under test here.
        ward::ui::KeyRules* rules = InstallFormKeyRules(&form, false);
        int searches = 0;
        // The search box is the list's line edit, while focus stays on the list itself.
        rules->addSearchBox(items->lineEdit(), [&] { ++searches; });
        QVERIFY(showAndActivate(&form));
        items->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(items));
        ward::test::keyAtFocus(Qt::Key_F1);
        // F1 pressed while the list has focus runs the search registered for its editor.
        QCOMPARE(searches, 1);
        other->setFocus();
        ward::test::keyAtFocus(Qt::Key_F1);
        // F1 in txt_Other does not run the list's search.
        QCOMPARE(searches, 1);
    }

    // A grid is one tab stop: Tab leaves it and keeps its current cell.
    void gridIsOneTabStop()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* grid = make<FlexGrid>(&form, "Grid");
        auto* next = make<QPushButton>(&form, "cmd_Next");
        layout->addWidget(grid);
        layout->addWidget(next);
        grid->setCols(3);
        grid->setRows(4);
        setTabIndexes({grid, next});
        QVERIFY(showAndActivate(&form));
        grid->setFocus();
        // The current cell is set after the grid has focus, so Tab has to leave from a non-default
        // cell.
        grid->setRow(2);
        grid->setCol(1);
        // One Tab leaves the grid for cmd_Next instead of stepping to another cell.
        ward::test::keyAtFocus(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(next));
        QCOMPARE(grid->row(), 2);
        QCOMPARE(grid->col(), 1);
        ward::test::keyAtFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        // Shift+Tab comes back to the grid as a whole, still on the same row.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        QCOMPARE(grid->row(), 2);
    }

    void rulesOfOneWindowLeaveOtherWindowsAlone()
    {
        // f is never shown; its rules must not react to keys typed in another window.
        KeyForm f;
        // This form has no key rules, so Esc and Return in it must keep their plain behaviour.
        auto other = tabForm();
        QVERIFY(showAndActivate(other.get()));
        auto* first = other->findChild<QLineEdit*>("txt_First");
        first->setFocus();
        QSignalSpy clicked(f.cancel, &QPushButton::clicked);
        QTest::keyClick(first, Qt::Key_Escape);
        QTest::keyClick(first, Qt::Key_Return);
        // Esc in the other window does not click the hidden form's cancel button, and Return does
        // not move focus.
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(QApplication::focusWidget(), first);
    }
};

// Provides main, creating the QApplication that the windows, focus and clipboard need.
QTEST_MAIN(TestFormHelpers)
#include "tst_formhelpers.moc"
