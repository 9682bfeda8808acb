#pragma once
// The one road to every message box, modal window and file or folder choice.
// Tests install a responder that answers each request by script, so no test
// ever waits on a window.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace rg::ui {

// Buttons, combinable; a message returns the one pressed.
enum Button : int {
    NoButton = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
    Abort = 16,
    Retry = 32,
    Ignore = 64,
};

enum class Icon { None, Warning, Information, Error, Question };

// Message dialogs take their title from their kind ("Advertência",
// "Informação", "Erro", "Confirmação"); message boxes carry their own title.
enum class MessageKind { Warning, Information, Error, Confirmation, Custom };

struct Request {
    enum class Type { Message, Modal, SaveFile, OpenFile, Folder };
    Type type = Type::Message;
    // messages
    MessageKind kind = MessageKind::Custom;
    Icon icon = Icon::None;
    QString title;
    QString text;
    QString details; // behind the box's "Show Details..." (the technical cause), may be empty
    int buttons = Ok;
    int defaultButton = NoButton;
    // modal windows
    QDialog* dialog = nullptr;
    // files and folders: title, filter ("Excel|*.xls"), default suffix, start folder
    QString filter;
    QString defaultSuffix;
    QString directory;
};

// Answer of a responder: the button (messages), the dialog result (modal
// windows), or the chosen path (files; empty: cancelled).
struct Answer {
    int button = NoButton;
    int result = 0;
    QString path;
    static Answer pressed(int b) { Answer a; a.button = b; return a; }
    static Answer dialogResult(int r) { Answer a; a.result = r; return a; }
    static Answer chosen(const QString& p) { Answer a; a.path = p; return a; }
};

using Responder = std::function<Answer(const Request&)>;

class DialogService {
public:
    static DialogService& instance();

    // MessageDlg: title from the kind, translated.
    int messageDlg(const QString& text, MessageKind kind, int buttons = Ok, int defaultButton = NoButton);
    // The same with technical details the user can open below the text.
    int messageDlg(const QString& text, const QString& details, MessageKind kind, int buttons = Ok, int defaultButton = NoButton);
    // MessageBox: own title and icon.
    int messageBox(const QString& text, const QString& title, Icon icon, int buttons = Ok, int defaultButton = NoButton);
    // The usual warning box of a refused check: titled " Atenção ", warning icon, OK.
    void attention(const QString& text);

    // Runs a window modally; returns its result (QDialog::Accepted / Rejected or done(n)).
    int execModal(QDialog* dialog);

    QString saveFileName(const QString& title, const QString& filter, const QString& defaultSuffix = QString(),
                         const QString& directory = QString());
    QString openFileName(const QString& title, const QString& filter, const QString& directory = QString());
    QString folder(const QString& title, const QString& directory = QString());

    // While a responder is set nothing is shown: every request goes to it.
    void setResponder(Responder responder);
    void clearResponder();
    bool scripted() const;
    // Requests seen while scripted, oldest first (for tests).
    const std::vector<Request>& history() const;
    void clearHistory();

    // Translated title of a message-dialog kind and caption of a button.
    static QString kindTitle(MessageKind kind);
    static QString buttonText(Button b);

private:
    DialogService() = default;
    Answer ask(const Request& r);
    Responder responder_;
    std::vector<Request> history_;
};

// Filter "Excel|*.xls|Todos|*.*" as Qt writes it: "Excel (*.xls);;Todos (*.*)".
QString qtFilter(const QString& delphiFilter);

// Scoped responder for tests: answers in order from a list and fails loudly
// (returns Cancel / rejected / empty) when the script runs out.
class ScriptedDialogs {
public:
    explicit ScriptedDialogs(std::vector<std::function<Answer(const Request&)>> steps = {});
    ~ScriptedDialogs();
    void then(std::function<Answer(const Request&)> step);
    void pressForEveryMessage(int button); // default answer once the script is used up
    const std::vector<Request>& seen() const { return DialogService::instance().history(); }
    int unanswered() const { return unanswered_; }
private:
    std::vector<std::function<Answer(const Request&)>> steps_;
    size_t next_ = 0;
    int fallbackButton_ = NoButton;
    int unanswered_ = 0;
};

} // namespace rg::ui
