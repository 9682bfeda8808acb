/*
 * Implements the single service behind every dialog. Each message, modal window and file or folder
 * request is first packed into a Request. With a responder installed, the request is appended to
 * the history and answered by the responder; otherwise the matching Qt dialog opens over the
 * active window. showBox turns the combined button flags into push buttons and maps the clicked
 * one back to its flag. ScriptedDialogs installs a responder for its own lifetime that plays its
 * steps in order and then falls back to default answers.
 */
#include "dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace rg::ui {

DialogService& DialogService::instance()
{
    // A function-local static, built on first use; the constructor is private, so this is the one
    // instance in the process.
    static DialogService s;
    return s;
}

QString DialogService::kindTitle(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QCoreApplication::translate("DialogService", "Advertência");
    case MessageKind::Information: return QCoreApplication::translate("DialogService", "Informação");
    case MessageKind::Error: return QCoreApplication::translate("DialogService", "Erro");
    case MessageKind::Confirmation: return QCoreApplication::translate("DialogService", "Confirmação");
    // Custom messages bring their own title, so their kind yields an empty one.
    case MessageKind::Custom: break;
    }
    return QString();
}

QString DialogService::buttonText(Button b)
{
    switch (b) {
    // "OK" is used as written, without a translation lookup.
    case Ok: return QStringLiteral("OK");
    case Cancel: return QCoreApplication::translate("DialogService", "Cancela");
    case Yes: return QCoreApplication::translate("DialogService", "&Sim");
    case No: return QCoreApplication::translate("DialogService", "&Não");
    case Abort: return QCoreApplication::translate("DialogService", "&Abortar");
    case Retry: return QCoreApplication::translate("DialogService", "&Repetir");
    case Ignore: return QCoreApplication::translate("DialogService", "&Ignorar");
    // NoButton, and any combined value cast to Button, has no caption and gets an empty string.
    case NoButton: break;
    }
    return QString();
}

void DialogService::setResponder(Responder responder) { responder_ = std::move(responder); }
void DialogService::clearResponder() { responder_ = nullptr; }
bool DialogService::scripted() const { return bool(responder_); }
const std::vector<Request>& DialogService::history() const { return history_; }
void DialogService::clearHistory() { history_.clear(); }

// Every caller checks responder_ before calling this. The request is recorded before the responder
// runs, so a request a step raises itself lands after this one in the history.
Answer DialogService::ask(const Request& r)
{
    history_.push_back(r);
    return responder_(r);
}

namespace {

// Error shows Qt's Critical icon; None and any unlisted value show no icon.
QMessageBox::Icon qtIcon(Icon i)
{
    switch (i) {
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

int showBox(const Request& r)
{
    QMessageBox box(qtIcon(r.icon), r.title, r.text, QMessageBox::NoButton, QApplication::activeWindow());
    if (!r.details.isEmpty()) box.setDetailedText(r.details);
    std::vector<std::pair<QPushButton*, int>> map;
    // Buttons are added in this fixed order, whichever flags are set. Yes, Ok and Retry accept, No
    // has the No role, and the rest reject. Example: buttons = Yes|No (12) adds "&Sim" then
    // "&Não", and a click on the second returns No (8).
    for (Button b : {Yes, No, Ok, Cancel, Abort, Retry, Ignore}) {
        if (!(r.buttons & b)) continue;
        QMessageBox::ButtonRole role = (b == Yes || b == Ok || b == Retry) ? QMessageBox::AcceptRole
                                     : (b == No) ? QMessageBox::NoRole : QMessageBox::RejectRole;
        QPushButton* pb = box.addButton(DialogService::buttonText(b), role);
        map.emplace_back(pb, b);
        // The default is applied only when it is one of the buttons shown.
        if (r.defaultButton == b) box.setDefaultButton(pb);
    }
    box.exec();
    // The clicked push button is looked up in the box's own map, so the result is this service's
    // flag and not a Qt standard button.
    for (auto& [pb, b] : map) if (box.clickedButton() == pb) return b;
    // closed with Esc or the window's close box
    if (r.buttons & Cancel) return Cancel;
    if (r.buttons & No) return No;
    return r.buttons & Ok ? Ok : NoButton;
}

} // namespace

int DialogService::messageDlg(const QString& text, MessageKind kind, int buttons, int defaultButton)
{
    return messageDlg(text, QString(), kind, buttons, defaultButton);
}

int DialogService::messageDlg(const QString& text, const QString& details, MessageKind kind, int buttons, int defaultButton)
{
    Request r;
    r.type = Request::Type::Message;
    r.kind = kind;
    // Confirmation shows the Question icon; Custom shows none.
    r.icon = kind == MessageKind::Warning ? Icon::Warning : kind == MessageKind::Information ? Icon::Information
           : kind == MessageKind::Error ? Icon::Error : kind == MessageKind::Confirmation ? Icon::Question : Icon::None;
    r.title = kindTitle(kind);
    // a fixed message in the user's language (a text built at run time has
    // no translation and shows as written)
    r.text = QCoreApplication::translate("Messages", text.toUtf8().constData());
    r.details = details;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    // From a responder only the answer's button field is used.
    return responder_ ? ask(r).button : showBox(r);
}

int DialogService::messageBox(const QString& text, const QString& title, Icon icon, int buttons, int defaultButton)
{
    Request r;
    r.type = Request::Type::Message;
    r.kind = MessageKind::Custom;
    r.icon = icon;
    // Unlike messageDlg, the caller's title is also looked up for a translation.
    r.title = QCoreApplication::translate("Messages", title.toUtf8().constData());
    r.text = QCoreApplication::translate("Messages", text.toUtf8().constData());
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return responder_ ? ask(r).button : showBox(r);
}

void DialogService::attention(const QString& text)
{
    // This title is translated here in the "DialogService" context and looked up again under
    // "Messages" by messageBox.
    messageBox(text, QCoreApplication::translate("DialogService", " Atenção "), Icon::Warning, Ok);
}

int DialogService::execModal(QDialog* dialog)
{
    // While scripted the dialog is never executed. The pointer goes to the responder, so a step
    // can inspect it and choose the result.
    if (responder_) {
        Request r;
        r.type = Request::Type::Modal;
        r.dialog = dialog;
        r.title = dialog ? dialog->windowTitle() : QString();
        return ask(r).result;
    }
    // A null dialog gives 0, the value of QDialog::Rejected.
    return dialog ? dialog->exec() : 0;
}

QString qtFilter(const QString& delphiFilter)
{
    const QStringList parts = delphiFilter.split(u'|');
    QStringList out;
    // Parts are read as description and pattern pairs; a trailing description without patterns is
    // dropped. Example: "Excel|*.xls;*.xlsx" becomes "Excel (*.xls *.xlsx)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

QString DialogService::saveFileName(const QString& title, const QString& filter, const QString& defaultSuffix, const QString& directory)
{
    Request r;
    r.type = Request::Type::SaveFile;
    r.title = title;
    r.filter = filter;
    r.defaultSuffix = defaultSuffix;
    r.directory = directory;
    if (responder_) return ask(r).path;
    QFileDialog dlg(QApplication::activeWindow(), title, directory, qtFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(defaultSuffix);
    // Cancelling or choosing nothing gives an empty string, the same as a responder's "cancelled"
    // answer.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().first();
}

QString DialogService::openFileName(const QString& title, const QString& filter, const QString& directory)
{
    Request r;
    r.type = Request::Type::OpenFile;
    r.title = title;
    r.filter = filter;
    r.directory = directory;
    if (responder_) return ask(r).path;
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, directory, qtFilter(filter));
}

QString DialogService::folder(const QString& title, const QString& directory)
{
    Request r;
    r.type = Request::Type::Folder;
    r.title = title;
    r.directory = directory;
    if (responder_) return ask(r).path;
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, directory);
}

ScriptedDialogs::ScriptedDialogs(std::vector<std::function<Answer(const Request&)>> steps) : steps_(std::move(steps))
{
    DialogService::instance().clearHistory();
    // The lambda captures this, so it is valid only while this object lives; the destructor
    // removes it.
    DialogService::instance().setResponder([this](const Request& r) -> Answer {
        // Steps are consumed in order, each one once.
        if (next_ < steps_.size()) return steps_[next_++](r);
        // Once the script is used up, the pressForEveryMessage button answers messages only, and
        // those answers are not counted as unanswered.
        if (r.type == Request::Type::Message && fallbackButton_ != NoButton) return Answer::pressed(fallbackButton_);
        ++unanswered_;
        // Messages get the same answer as a box closed with Esc. Other requests get an empty
        // Answer: result 0 and an empty path.
        if (r.type == Request::Type::Message) return Answer::pressed(r.buttons & Cancel ? Cancel : r.buttons & No ? No : Ok);
        return Answer();
    });
}

// Later requests show real dialogs again; the history is left as it is.
ScriptedDialogs::~ScriptedDialogs() { DialogService::instance().clearResponder(); }

// Steps can be appended after construction; next_ indexes the vector, so they are still reached in
// order.
void ScriptedDialogs::then(std::function<Answer(const Request&)> step) { steps_.push_back(std::move(step)); }
void ScriptedDialogs::pressForEveryMessage(int button) { fallbackButton_ = button; }

} // namespace rg::ui
