#pragma once
// A query on a named database: SQL text as editable lines, named parameters,
// fields, navigation, browse/edit/insert states with their events, and cached
// updates written through an update-SQL object.
#include "data/field.h"
#include "data/param.h"
#include "data/sqltext.h"
#include "data/updatesql.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace rg::sql { class Connection; }

namespace rg::data {

class Database;
class DatabaseRegistry;
class Query;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;   // text fields: the field starts with the value
};

// Sees the text of every statement a query sends (open, execute, cached
// updates) just before it goes to the database. One per process; null: none.
// Checks use it to compare what the screens send with the SQL corpus.
using SentStatementObserver = std::function<void(const QString& sql)>;
void setSentStatementObserver(SentStatementObserver observer);

// The SQL text of a query as a list of lines. Every change closes the query and
// reads its parameters again (values of parameters that keep their name stay).
class SqlLines {
public:
    QString Text() const;              // every line followed by a line break
    void setText(const QString& text);
    const QStringList& Lines() const { return lines_; }
    void setLines(const QStringList& lines);
    int Count() const { return int(lines_.size()); }
    QString Strings(int i) const { return lines_.at(i); }
    QString operator[](int i) const { return lines_.at(i); }
    void setStrings(int i, const QString& line);
    void Add(const QString& line);
    void Insert(int i, const QString& line);
    void Delete(int i);
    void Clear();
    int IndexOf(const QString& line) const { return int(lines_.indexOf(line)); }
    // Several changes, one re-read at the end.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

private:
    friend class Query;
    explicit SqlLines(Query* owner) : owner_(owner) {}
    void changed();
    Query* owner_;
    QStringList lines_;
    int updating_ = 0;
    bool dirty_ = false;
};

class Query : public QObject {
    Q_OBJECT
public:
    using Event = std::function<void(Query&)>;

    // registry: where the database is looked up by name (the module's one
    // when null).
    explicit Query(QObject* parent = nullptr, DatabaseRegistry* registry = nullptr);
    ~Query() override;

    QString DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);
    Database* database() const;   // the named database; nullptr when none

    SqlLines& SQL() { return sql_; }
    const SqlLines& SQL() const { return sql_; }

    // Parameters, by position or by name (case-insensitive).
    int ParamCount() const { return int(params_.size()); }
    Param& Params(int i) { return params_.at(size_t(i)); }
    Param& ParamByName(const QString& name);  // throws EDatabaseError when absent
    Param* FindParam(const QString& name);

    void Open();
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void setActive(bool active) { active ? Open() : Close(); }
    // Runs the statement (DML, block) with the parameters.
    void ExecSQL();
    long long RowsAffected() const { return rowsAffected_; }

    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int i) { return *fields_.at(size_t(i)); }
    Field& FieldByName(const QString& name);  // throws EDatabaseError when absent
    Field* FindField(const QString& name) const;
    QStringList FieldNames() const;
    // The display format a field takes when the query opens (kept across reopening).
    void setDisplayFormat(const QString& field, const QString& mask);

    DataSetState State() const { return state_; }
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const;
    bool IsEmpty() const;
    int RecNo() const;             // 1-based; 0 when empty
    void setRecNo(int recNo);
    // fields: names separated by ";"; values: one value, or a QVariantList for
    // several fields. Moves to the first matching row.
    bool Locate(const QString& fields, const QVariant& values, LocateOptions options = {});

    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts a changed row, cancels an unchanged one; nothing in browse.
    void CheckBrowseMode();
    // Asks bound controls to write their pending text into the fields.
    void UpdateRecord();
    bool Modified() const { return modified_; }
    bool CanModify() const { return updateObject_ != nullptr; }

    bool CachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    UpdateSql* UpdateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* update) { updateObject_ = update; }
    // Writes every cached change, in the order the changes were made, through
    // the update object. The cache stays until CommitUpdates, so a failed
    // apply (rolled back by the caller) can be corrected and applied again.
    //
    // No change overwrites another session's: before a modify or delete
    // statement runs (an UPDATE or DELETE with a WHERE), the row it names is
    // locked and read again with
    //   SELECT * FROM <its table> WHERE <its condition> FOR UPDATE NOWAIT
    // (table and condition taken from the statement as written, parameters
    // bound as the statement binds them), and every column that the modify
    // statement assigns plainly ("COLUMN = :FIELD") must still hold the value
    // that its field had when read. A row gone, changed or locked by another
    // session raises EUpdateConflict, and so does an UPDATE or DELETE that
    // changes no row. After an insert or modify the row is read back the same
    // way (":OLD_" parameters from the new values), so that what the database
    // made of the values (rounding, blanks) is what the next save compares.
    void ApplyUpdates();
    // The module itself has just written these fields' columns of the current
    // row in the database, outside the update object (a block of its own):
    // they are read again and taken as the row's values as read, so that the
    // save of the row compares them with what the module wrote, not with what
    // the list showed. Other columns keep their values as read.
    void RereadStoredValues(const QStringList& fields);
    void CommitUpdates();   // the cached changes are now in the database
    void CancelUpdates();   // rows back as they were read
    bool UpdatesPending() const;
    UpdateStatus RecordUpdateStatus() const;

    // Bound controls stop following the query until EnableControls.
    void DisableControls() { ++controlsDisabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }

    // Events. A handler cancels the action silently with Abort() (EAbort)
    // in any Before event and in OnNewRecord.
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, OnNewRecord;
    Event BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    Event BeforeScroll, AfterScroll;

signals:
    void stateChanged();
    void dataSetChanged();                     // rows or columns changed as a whole
    void recordChanged(rg::data::Field* field); // a field (nullptr: the whole row)
    void scrolled();
    void updateDataRequested();

private:
    friend class Field;
    friend class SqlLines;
    friend class Database;

    struct Row {
        std::vector<QVariant> values;
        // The values as read or last written; empty while they are `values`
        // themselves (most rows are never edited and keep no second copy).
        std::vector<QVariant> original;
        const std::vector<QVariant>& originalValues() const { return original.empty() ? values : original; }
        // Before the first change of `values`.
        void keepOriginal()
        {
            if (original.empty()) original = values;
        }
        UpdateStatus status = UpdateStatus::Unmodified;
        long long loadSeq = 0;
        long long changeSeq = 0;
        // The row as the database stored it, read back by the apply that
        // wrote it; it becomes the row's values once the change is committed.
        std::vector<QVariant> stored;
    };

    void sqlChanged();
    void closeSilently();
    void checkActive() const;
    void checkCanModify() const;
    void checkParams() const;
    rg::sql::Connection& connection() const;
    rg::sql::Params bindList() const;
    void fire(const Event& e) { if (e) e(*this); }
    void beginInsert(bool append);
    // Writes one row through the update object. A modified or deleted row is
    // first locked and read again and must still be as it was read
    // (EUpdateConflict otherwise); `stored` receives the row as the database
    // keeps it after an insert or a modify.
    void applyRow(UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>& original,
                  std::vector<QVariant>* stored);
    rg::sql::Params updateParams(const QString& sql, const std::vector<QVariant>& values,
                                 const std::vector<QVariant>& original) const;
    rg::sql::ResultSet lockRow(const RowStatement& statement, const rg::sql::Params& params);
    void afterMove(bool moved);
    bool editing() const { return state_ == DataSetState::Edit || state_ == DataSetState::Insert; }
    bool notifying() const { return controlsDisabled_ == 0; }
    void notifyState() { if (notifying()) emit stateChanged(); }
    void notifyData() { if (notifying()) emit dataSetChanged(); }

    // used by Field
    QVariant currentValue(int index) const;
    QVariant currentOriginal(int index) const;
    void setCurrentValue(Field& field, const QVariant& value);

    DatabaseRegistry* registry_;
    QString databaseName_;
    QPointer<Database> openOn_;
    SqlLines sql_;
    std::vector<Param> params_;
    std::vector<std::unique_ptr<Field>> fieldStore_;
    std::vector<Field*> fields_;
    QHash<QString, Field*> fieldIndex_;    // fields_ by name as the result names them...
    QHash<QString, Field*> foldedIndex_;   // ...and by case-folded name
    std::vector<std::pair<QString, QString>> displayFormats_;

    std::vector<Row> rows_;
    std::vector<Row> deleted_;
    int cur_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    DataSetState state_ = DataSetState::Inactive;
    std::vector<QVariant> editBackup_;
    int curBeforeInsert_ = -1;
    bool modified_ = false;
    long long changeCounter_ = 0;
    long long rowsAffected_ = 0;

    bool cachedUpdates_ = false;
    UpdateSql* updateObject_ = nullptr;
    int controlsDisabled_ = 0;
};

} // namespace rg::data
