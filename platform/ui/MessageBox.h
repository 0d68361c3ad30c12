#pragma once
// The one way any window shows a message or asks a question. In tests the
// prompts are recorded and answered from a scripted queue instead of a dialog.
#include <QList>
#include <QString>

namespace ward::ui {

enum class Icon { None, Information, Question, Exclamation, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct Prompt {
    QString text;
    QString title;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;
};

// The program's title: the default title of message boxes.
void setProgramTitle(const QString& title);
QString programTitle();

class MessageBox {
public:
    // Shows a modal message box; an empty title means the program's title.
    static Answer show(const QString& text, Icon icon = Icon::Information, const QString& title = {},
                       Buttons buttons = Buttons::Ok, Answer defaultAnswer = Answer::Ok);

    // Test support: record instead of showing; answers come from the script,
    // or the default answer when the script is empty.
    static void startRecording();
    static void stopRecording();
    static bool isRecording();
    static void scriptAnswer(Answer a);
    static QList<Prompt> recorded();
    static Prompt last();
    static void clearRecorded();
    static int unusedAnswers();
    // Called whenever a prompt is recorded (tests can react, e.g. to close a window).
    static void setOnPrompt(void (*hook)(const Prompt&));
};

} // namespace ward::ui
