#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <deque>

namespace ward::ui {

namespace {
struct State {
    QString title;
    bool recording = false;
    std::deque<Answer> script;
    QList<Prompt> record;
    void (*hook)(const Prompt&) = nullptr;
};
State& st()
{
    static State s;
    return s;
}

QMessageBox::Icon qtIcon(Icon i)
{
    switch (i) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

namespace {

// The window a message box belongs to: the active one, or, where nothing is
// active (on an X server without a window manager nobody hands the keyboard
// back after a box has closed), the program's visible window that was shown
// last, so that the box stays above the window it speaks for.
QWidget* ownerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* owner = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup
            && w->windowType() != Qt::SplashScreen)
            owner = w;
    return owner;
}

} // namespace

void setProgramTitle(const QString& title) { st().title = title; }
QString programTitle() { return st().title; }

Answer MessageBox::show(const QString& text, Icon icon, const QString& title, Buttons buttons, Answer defaultAnswer)
{
    Prompt p{text, title.isEmpty() ? programTitle() : title, icon, buttons, defaultAnswer};
    State& s = st();
    if (s.recording) {
        s.record.append(p);
        Answer a = defaultAnswer;
        if (!s.script.empty()) {
            a = s.script.front();
            s.script.pop_front();
        }
        if (s.hook)
            s.hook(p);
        return a;
    }
    QMessageBox box(qtIcon(icon), p.title, text, QMessageBox::NoButton, ownerWindow());
    // Closing a message box never ends the program, even when it was the
    // program's only window that counts (the login window is a tool window):
    // otherwise the application quits and closes every window with it.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    auto add = [&](Answer a, QMessageBox::StandardButton b) {
        QPushButton* btn = box.addButton(b);
        if (a == defaultAnswer)
            box.setDefaultButton(btn);
    };
    switch (buttons) {
    case Buttons::Ok:
        add(Answer::Ok, QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        add(Answer::Ok, QMessageBox::Ok);
        add(Answer::Cancel, QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        add(Answer::Yes, QMessageBox::Yes);
        add(Answer::No, QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        add(Answer::Yes, QMessageBox::Yes);
        add(Answer::No, QMessageBox::No);
        add(Answer::Cancel, QMessageBox::Cancel);
        break;
    }
    int r = box.exec();
    switch (r) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
    }
}

void MessageBox::startRecording()
{
    State& s = st();
    s.recording = true;
    s.script.clear();
    s.record.clear();
}
void MessageBox::stopRecording()
{
    State& s = st();
    s.recording = false;
    s.script.clear();
    s.hook = nullptr;
}
bool MessageBox::isRecording() { return st().recording; }
void MessageBox::scriptAnswer(Answer a) { st().script.push_back(a); }
QList<Prompt> MessageBox::recorded() { return st().record; }
Prompt MessageBox::last() { return st().record.isEmpty() ? Prompt{} : st().record.last(); }
void MessageBox::clearRecorded() { st().record.clear(); }
int MessageBox::unusedAnswers() { return int(st().script.size()); }
void MessageBox::setOnPrompt(void (*hook)(const Prompt&)) { st().hook = hook; }

} // namespace ward::ui
