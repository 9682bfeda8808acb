/*
 * Implements a dataset over one SQL statement. Open runs the text held in SqlLines on the named
 * database, builds a Field for each column and copies every row into rows_, converted to the field
 * types, so navigation and edits work on that copy. Edits go through Edit, Insert or Append, then
 * setCurrentValue, then Post or Cancel. Post writes through applyRow at once, or, with cached
 * updates, marks the row and numbers the change so ApplyUpdates can replay changes in the order
 * they were made. CommitUpdates accepts what was written and CancelUpdates restores the rows as
 * read. Changing the SQL text closes the query and rebuilds its parameters.
 */
#include "data/query.h"

#include "sql/connection.h"
#include "data/database.h"
#include "data/errors.h"
#include "data/sqltext.h"

#include <QDateTime>

#include <algorithm>

namespace rg::data {

using rg::sql::ParamType;

namespace {

FieldType fieldTypeOf(rg::sql::ColumnType t)
{
    // Any column type other than these four maps to String.
    switch (t) {
    case rg::sql::ColumnType::Integer: return FieldType::Integer;
    case rg::sql::ColumnType::Float: return FieldType::Float;
    case rg::sql::ColumnType::DateTime: return FieldType::DateTime;
    case rg::sql::ColumnType::Blob: return FieldType::Blob;
    default: return FieldType::String;
    }
}

ParamType paramTypeOf(FieldType t)
{
    switch (t) {
    case FieldType::String: return ParamType::Text;
    case FieldType::Integer: return ParamType::Integer;
    case FieldType::Float: return ParamType::Float;
    case FieldType::DateTime: return ParamType::DateTime;
    case FieldType::Blob: return ParamType::Blob;
    }
    // Reached only for a value outside the enum.
    return ParamType::Auto;
}

const QString kNotEditing = QStringLiteral("Dataset not in edit or insert mode");

} // namespace

// ---- SqlLines --------------------------------------------------------------

QString SqlLines::Text() const
{
    // Every line, the last included, ends with a newline, so ["a","b"] gives "a\nb\n"; setText
    // drops that trailing empty piece, so the two round-trip.
    QString out;
    for (const QString& l : lines_) {
        out += l;
        out += u'\n';
    }
    return out;
}

void SqlLines::setText(const QString& text)
{
    QStringList lines = text.split(u'\n');
    // CRLF text is split on LF and each line loses its trailing CR, so "x\r\ny" becomes ["x","y"].
    for (QString& l : lines)
        if (l.endsWith(u'\r')) l.chop(1);
    // Only one trailing empty line is dropped: "a\n\n" gives ["a",""].
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    lines_ = lines;
    changed();
}

void SqlLines::setLines(const QStringList& lines) { lines_ = lines; changed(); }
// i must index an existing line.
void SqlLines::setStrings(int i, const QString& line) { lines_[i] = line; changed(); }
void SqlLines::Add(const QString& line) { lines_ << line; changed(); }
void SqlLines::Insert(int i, const QString& line) { lines_.insert(i, line); changed(); }
void SqlLines::Delete(int i) { lines_.removeAt(i); changed(); }
void SqlLines::Clear() { lines_.clear(); changed(); }

void SqlLines::EndUpdate()
{
    // updating_ counts open updates. Only the call that brings it to zero, and only if a change
    // came in meanwhile, tells the owner, so a batch of edits rebuilds the parameters once. An
    // EndUpdate with no open update does nothing.
    if (updating_ > 0 && --updating_ == 0 && dirty_) {
        dirty_ = false;
        owner_->sqlChanged();
    }
}

void SqlLines::changed()
{
    // While an update is open, the change is only recorded in dirty_ for EndUpdate.
    if (updating_ > 0) {
        dirty_ = true;
        return;
    }
    owner_->sqlChanged();
}

// ---- Query: setup ------------------------------------------------------------

Query::Query(QObject* parent, DatabaseRegistry* registry)
    : QObject(parent), registry_(registry ? registry : &DatabaseRegistry::module()), sql_(this)
{
}

Query::~Query()
{
    // Closes without the close events or notifications and detaches from the database it was
    // opened on.
    closeSilently();
}

void Query::setDatabaseName(const QString& name)
{
    // The same name keeps the query open; any other name closes it first, so it never stays
    // attached to the old database.
    if (name == databaseName_) return;
    Close();
    databaseName_ = name;
}

Database* Query::database() const
{
    // Looked up by name on each call; callers check for null.
    return registry_->find(databaseName_);
}

void Query::sqlChanged()
{
    // Any text change closes the query, even while an update batch was holding it off.
    Close();
    std::vector<Param> next;
    // A parameter whose name (in any case) was already present keeps its value, type and bound
    // state; new names start unbound. FindParam still searches the old list, which is replaced
    // only after the loop.
    for (const QString& name : parseParamNames(sql_.Text())) {
        Param p(name);
        if (const Param* old = const_cast<Query*>(this)->FindParam(name)) p.Assign(*old);
        next.push_back(std::move(p));
    }
    params_ = std::move(next);
}

Param* Query::FindParam(const QString& name)
{
    // Case-insensitive; first match wins; null when absent.
    for (Param& p : params_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

Param& Query::ParamByName(const QString& name)
{
    if (Param* p = FindParam(name)) return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

Field* Query::FindField(const QString& name) const
{
    // bound controls look their field up on every change of the row, and a
    // list may have a couple of hundred columns: the name as written first
    if (Field* f = fieldIndex_.value(name, nullptr)) return f;
    // Falls back to the case-folded name, so "name" finds a column opened as "NAME".
    return foldedIndex_.value(name.toCaseFolded(), nullptr);
}

Field& Query::FieldByName(const QString& name)
{
    if (Field* f = FindField(name)) return *f;
    throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::FieldNames() const
{
    QStringList out;
    for (Field* f : fields_) out << f->FieldName();
    return out;
}

void Query::setDisplayFormat(const QString& field, const QString& mask)
{
    // Masks are remembered by field name across Close and Open: Open gives a newly created Field
    // its stored mask, and an open field takes the mask at once. A name given again, in any case,
    // replaces its mask.
    bool found = false;
    for (auto& [name, m] : displayFormats_)
        if (name.compare(field, Qt::CaseInsensitive) == 0) { m = mask; found = true; }
    if (!found) displayFormats_.emplace_back(field, mask);
    if (Field* f = FindField(field)) f->displayFormat_ = mask;
}

void Query::setCachedUpdates(bool on)
{
    if (on == cachedUpdates_) return;
    // Switching with an edit open or cached changes pending throws, because Post and Delete write
    // differently in the two modes.
    if (Active() && (editing() || UpdatesPending()))
        throw EDatabaseError(QStringLiteral("Cannot change the cached-updates mode with changes pending"));
    cachedUpdates_ = on;
}

// ---- Query: checks and connection ---------------------------------------------

void Query::checkActive() const
{
    if (!Active()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::checkCanModify() const
{
    if (!CanModify()) throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void Query::checkParams() const
{
    // Every parameter must have had a value or Clear before a statement runs; a null from Clear
    // counts as given.
    for (const Param& p : params_)
        if (!p.Bound()) throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(p.Name()));
}

rg::sql::Connection& Query::connection() const
{
    // Prefers the database the query was opened on, and falls back to a lookup by name when
    // closed, as for ExecSQL without Open.
    Database* db = openOn_ ? openOn_.data() : database();
    if (!db) throw EDatabaseError(QStringLiteral("Database '%1' not found").arg(databaseName_));
    return db->requireConnection();
}

rg::sql::Params Query::bindList() const
{
    rg::sql::Params out;
    out.reserve(params_.size());
    // One entry per parameter in params_ order, with its own declared type.
    for (const Param& p : params_) out.push_back({p.Name(), p.Value(), p.DataType()});
    return out;
}

// ---- Query: open, close, execute ----------------------------------------------

namespace {
SentStatementObserver& sentObserver()
{
    // A function-local static, so one observer exists from first use and is shared by every query.
    static SentStatementObserver o;
    return o;
}
void sent(const QString& sql)
{
    // Hands each statement text to the observer just before it is sent, when one is set.
    if (sentObserver()) sentObserver()(sql);
}
// A value the database gave already in its field's type, as the field keeps
// it, needs no conversion (which would only copy it).
bool keepsItsType(FieldType type, const QVariant& v)
{
    // An empty QString and an invalid QDateTime are not taken as they are, so convert decides what
    // they become.
    if (!v.isValid()) return true;   // NULL stays NULL
    switch (type) {
    case FieldType::String:
        return v.typeId() == QMetaType::QString && !static_cast<const QString*>(v.constData())->isEmpty();
    case FieldType::Integer: return v.typeId() == QMetaType::LongLong;
    case FieldType::Float: return v.typeId() == QMetaType::Double;
    case FieldType::DateTime:
        return v.typeId() == QMetaType::QDateTime && static_cast<const QDateTime*>(v.constData())->isValid();
    case FieldType::Blob: return v.typeId() == QMetaType::QByteArray;
    }
    return false;
}
} // namespace

// An empty function turns the notification off, since sent() checks it before calling.
void setSentStatementObserver(SentStatementObserver observer) { sentObserver() = std::move(observer); }

void Query::Open()
{
    // Opening an open query does nothing, not even BeforeOpen.
    if (Active()) return;
    fire(BeforeOpen);
    Database* db = database();
    if (!db) throw EDatabaseError(QStringLiteral("Database '%1' not found").arg(databaseName_));
    rg::sql::Connection& c = db->requireConnection();
    const QString text = sql_.Text();
    // Only text that isQuery accepts can be opened; other statements go through ExecSQL.
    if (!rg::sql::Connection::isQuery(text)) throw EDatabaseError(QStringLiteral("Error creating cursor handle: the statement returns no rows"));
    checkParams();
    sent(text);
    // The whole result is fetched here; all later navigation works on the copy in rows_.
    rg::sql::ResultSet rs = c.query(text, bindList());

    for (Field* f : fields_) f->index_ = -1;
    fields_.clear();
    fieldIndex_.clear();
    foldedIndex_.clear();
    for (size_t i = 0; i < rs.columns.size(); ++i) {
        QString name = rs.columns[i].name;
        // A name already present, in any case, gets the first free suffix: a second "ID" becomes
        // "ID_1", a third becomes "ID_2".
        if (foldedIndex_.contains(name.toCaseFolded())) {
            int k = 1;
            while (FindField(name + u'_' + QString::number(k))) ++k;
            name += u'_' + QString::number(k);
        }
        Field* f = nullptr;
        // An earlier Field with that name, in any case, that this opening has not taken yet is
        // reused, so a reference kept from before refers to the same column again. Only new fields
        // take a stored display mask.
        for (auto& stored : fieldStore_)
            if (stored->index_ < 0 && stored->name_.compare(name, Qt::CaseInsensitive) == 0) { f = stored.get(); break; }
        if (!f) {
            fieldStore_.push_back(std::unique_ptr<Field>(new Field(this, name)));
            f = fieldStore_.back().get();
            for (const auto& [fname, mask] : displayFormats_)
                if (fname.compare(name, Qt::CaseInsensitive) == 0) f->displayFormat_ = mask;
        }
        // Set again, since a reused field may differ in case.
        f->name_ = name;
        f->type_ = fieldTypeOf(rs.columns[i].type);
        f->declare(rs.columns[i].declType);
        // A computed column is typed by its first value; a later value with
        // a fraction makes it a decimal column (a sum that starts at 0 is not
        // a whole number for every row).
        if (f->type_ == FieldType::Integer)
            for (const auto& values : rs.rows)
                if (values[i].typeId() == QMetaType::Double) {
                    f->type_ = FieldType::Float;
                    break;
                }
        // index_ is the column's position both in the result and in each row's values.
        f->index_ = int(i);
        fields_.push_back(f);
        fieldIndex_.insert(name, f);
        foldedIndex_.insert(name.toCaseFolded(), f);
    }
    rows_.clear();
    deleted_.clear();
    rows_.reserve(rs.rows.size());
    long long seq = 0;
    for (auto& values : rs.rows) {
        Row r;
        for (size_t i = 0; i < values.size(); ++i)
            if (!keepsItsType(fields_[i]->type_, values[i])) values[i] = Field::convert(fields_[i]->type_, values[i]);
        r.values = std::move(values);
        // loadSeq numbers rows from 1 in read order; CancelUpdates sorts by it to restore that
        // order and to find the current row again.
        r.loadSeq = ++seq;
        rows_.push_back(std::move(r));
    }
    // The first row is current and bof_ is set; an empty result leaves no current row (cur_ -1),
    // with both bof_ and eof_ set.
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    modified_ = false;
    state_ = DataSetState::Browse;
    // closeSilently detaches from this same database, even if the name now points elsewhere.
    openOn_ = db;
    db->attach(this);
    notifyState();
    notifyData();
    fire(AfterOpen);
    // AfterScroll fires only when there is a row to be on.
    if (!rows_.empty()) fire(AfterScroll);
}

void Query::closeSilently()
{
    // Resets to Inactive without events. Close wraps it in the close events and notifications, and
    // the destructor calls it directly. The Field objects stay in fieldStore_ for reuse.
    if (!Active()) return;
    rows_.clear();
    deleted_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    state_ = DataSetState::Inactive;
    for (Field* f : fields_) f->index_ = -1;
    fields_.clear();
    fieldIndex_.clear();
    foldedIndex_.clear();
    if (openOn_) openOn_->detach(this);
    openOn_ = nullptr;
}

void Query::Close()
{
    if (!Active()) return;
    fire(BeforeClose);
    closeSilently();
    notifyState();
    notifyData();
    fire(AfterClose);
}

void Query::ExecSQL()
{
    // Runs without Open and without checking that the statement returns no rows; it also works on
    // a closed query, using the database found by name.
    rg::sql::Connection& c = connection();
    checkParams();
    sent(sql_.Text());
    // The count of affected rows is kept in rowsAffected_.
    rowsAffected_ = c.execute(sql_.Text(), bindList());
}

// ---- Query: navigation -------------------------------------------------------

int Query::RecordCount() const
{
    checkActive();
    return int(rows_.size());
}

bool Query::IsEmpty() const
{
    checkActive();
    return rows_.empty();
}

int Query::RecNo() const
{
    checkActive();
    // 1-based; 0 when there is no current row.
    return cur_ < 0 ? 0 : cur_ + 1;
}

void Query::setRecNo(int recNo)
{
    // Moves relative to the current number, so setRecNo(1) from row 5 is MoveBy(-4); past either
    // end it clamps as MoveBy does.
    MoveBy(recNo - RecNo());
}

void Query::afterMove(bool moved)
{
    if (!moved) return;
    // Bound controls get scrolled() first, then the AfterScroll handler runs.
    if (notifying()) emit scrolled();
    fire(AfterScroll);
}

int Query::MoveBy(int distance)
{
    checkActive();
    // A pending edit is posted, or cancelled if nothing changed, before the move.
    CheckBrowseMode();
    fire(BeforeScroll);
    // On an empty set BeforeScroll has fired, but AfterScroll does not.
    if (rows_.empty()) {
        bof_ = eof_ = true;
        return 0;
    }
    const int n = int(rows_.size());
    // Clamped to the first and last row; the return value is how far the query really moved.
    const int target = std::clamp(cur_ + distance, 0, n - 1);
    const int moved = target - cur_;
    cur_ = target;
    // eof_ is set only when a forward move fell short, bof_ only when a backward one did. With 3
    // rows on cur_ 1, MoveBy(5) moves 1 and sets eof_; MoveBy(1) from there moves 0 and sets eof_
    // again. Landing exactly on the last row leaves eof_ clear.
    eof_ = distance > 0 && moved < distance;
    bof_ = distance < 0 && moved > distance;
    afterMove(moved != 0);
    return moved;
}

void Query::Next() { MoveBy(1); }
void Query::Prior() { MoveBy(-1); }

void Query::First()
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    const int before = cur_;
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    // bof_ is set every time. AfterScroll fires whenever there are rows, even when the first row
    // was already current.
    afterMove(!rows_.empty() || before != cur_);
}

void Query::Last()
{
    checkActive();
    CheckBrowseMode();
    fire(BeforeScroll);
    const int before = cur_;
    cur_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    // eof_ is set every time; an empty set leaves cur_ at -1 with both flags set.
    afterMove(!rows_.empty() || before != cur_);
}

namespace {

bool sameValue(FieldType type, const QVariant& have, const QVariant& wanted, const LocateOptions& o)
{
    // A null or empty wanted value matches only a null field value, and a null field value matches
    // nothing else.
    if (wanted.isNull() || (wanted.typeId() == QMetaType::QString && wanted.toString().isEmpty())) return have.isNull();
    if (have.isNull()) return false;
    switch (type) {
    case FieldType::String: {
        const QString a = have.toString(), b = wanted.toString();
        const Qt::CaseSensitivity cs = o.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // Text compares whole or as a prefix, in either case, as the options say.
        return o.partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
    }
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::DateTime: {
        QVariant w;
        try {
            // The wanted value is converted to the field's type first; a value that cannot convert
            // matches no row.
            w = Field::convert(type, wanted);
        } catch (const EConvertError&) {
            return false;
        }
        if (type == FieldType::DateTime) return have.toDateTime() == w.toDateTime();
        // Integer and Float compare as doubles, so 3 matches 3.0.
        return have.toDouble() == w.toDouble();
    }
    case FieldType::Blob: return have.toByteArray() == wanted.toByteArray();
    }
    return false;
}

} // namespace

bool Query::Locate(const QString& fieldList, const QVariant& values, LocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    std::vector<Field*> keys;
    // Names are split on ';' and trimmed, so "A; B" works; an unknown name throws before anything
    // moves.
    for (const QString& name : fieldList.split(u';', Qt::SkipEmptyParts)) keys.push_back(&FieldByName(name.trimmed()));
    QVariantList wanted;
    // With one field, values is the value itself; with more, it must be a list of the same length,
    // e.g. "A;B" with a two-item QVariantList.
    if (keys.size() == 1)
        wanted << values;
    else
        wanted = values.toList();
    if (wanted.size() != qsizetype(keys.size()))
        throw EDatabaseError(QStringLiteral("Locate: %1 fields but %2 values").arg(keys.size()).arg(wanted.size()));
    fire(BeforeScroll);
    // The search starts at the first row, not at the current one. On no match the current row
    // stays and AfterScroll does not fire, though BeforeScroll did.
    for (int r = 0; r < int(rows_.size()); ++r) {
        bool all = true;
        for (size_t k = 0; k < keys.size() && all; ++k)
            all = sameValue(keys[k]->type_, rows_[size_t(r)].values[size_t(keys[k]->index_)], wanted[qsizetype(k)], options);
        if (all) {
            cur_ = r;
            bof_ = eof_ = false;
            // AfterScroll fires on a match even when the match is the row already current.
            afterMove(true);
            return true;
        }
    }
    return false;
}

// ---- Query: field access -----------------------------------------------------

QVariant Query::currentValue(int index) const
{
    // Null when closed, for a field that is not open, or when there is no current row.
    if (!Active() || index < 0 || cur_ < 0) return QVariant();
    return rows_[size_t(cur_)].values[size_t(index)];
}

QVariant Query::currentOriginal(int index) const
{
    if (!Active() || index < 0 || cur_ < 0) return QVariant();
    return rows_[size_t(cur_)].originalValues()[size_t(index)];
}

void Query::setCurrentValue(Field& field, const QVariant& value)
{
    if (field.index_ < 0) throw EDatabaseError(QStringLiteral("Field '%1' is not open").arg(field.name_));
    if (!editing()) throw EDatabaseError(kNotEditing);
    // The value is converted first, so a value that cannot convert throws and leaves the row
    // unchanged.
    QVariant v = Field::convert(field.type_, value);
    // keepOriginal runs before the value is overwritten. r.original is what CancelUpdates
    // restores, and originalValues feeds the OLD_ parameters and the conflict check.
    rows_[size_t(cur_)].keepOriginal();
    rows_[size_t(cur_)].values[size_t(field.index_)] = v;
    modified_ = true;
    if (notifying()) emit recordChanged(&field);
    // The field's own handler runs after the recordChanged signal and after modified_ is set.
    if (field.OnChange) field.OnChange(field);
}

// ---- Query: editing -----------------------------------------------------------

void Query::UpdateRecord()
{
    if (!editing()) throw EDatabaseError(kNotEditing);
    // Bound controls write the text they still hold into the fields before a post, through
    // updateDataRequested.
    if (notifying()) emit updateDataRequested();
}

void Query::CheckBrowseMode()
{
    checkActive();
    // Leaves any edit: it posts when a field changed, otherwise it cancels, which for an insert
    // removes the new row. UpdateRecord runs first, so text still in a control counts as a change.
    if (!editing()) return;
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

void Query::beginInsert(bool append)
{
    checkActive();
    CheckBrowseMode();
    checkCanModify();
    fire(BeforeInsert);
    fire(BeforeScroll);
    const int before = cur_;
    // Append adds at the end; Insert places the new row before the current one, or at the end when
    // there is none.
    const int pos = append || cur_ < 0 ? int(rows_.size()) : cur_;
    Row r;
    // All values of the new row are null, and so are its original values, which OldValue reports
    // for a new row.
    r.values.resize(fields_.size());
    r.original.resize(fields_.size());
    r.status = UpdateStatus::Inserted;
    rows_.insert(rows_.begin() + pos, std::move(r));
    cur_ = pos;
    // Kept so Cancel can go back to the row that was current before the insert.
    curBeforeInsert_ = before;
    bof_ = eof_ = false;
    state_ = DataSetState::Insert;
    notifyState();
    notifyData();
    try {
        fire(OnNewRecord);
    } catch (...) {
        rows_.erase(rows_.begin() + pos);
        cur_ = rows_.empty() ? -1 : std::clamp(before, 0, int(rows_.size()) - 1);
        bof_ = eof_ = rows_.empty();
        state_ = DataSetState::Browse;
        notifyState();
        notifyData();
        throw;
    }
    // Values set by OnNewRecord do not count as a change, so a new row left with only those
    // defaults is cancelled, not posted, by CheckBrowseMode.
    modified_ = false;
    fire(AfterInsert);
    fire(AfterScroll);
}

void Query::Append() { beginInsert(true); }
void Query::Insert() { beginInsert(false); }

void Query::Edit()
{
    checkActive();
    if (editing()) return;
    // On an empty set Edit starts an insert instead.
    if (rows_.empty()) {
        Insert();
        return;
    }
    checkCanModify();
    fire(BeforeEdit);
    // The copy Cancel restores, and what Delete sends when an edit is open.
    editBackup_ = rows_[size_t(cur_)].values;
    modified_ = false;
    state_ = DataSetState::Edit;
    notifyState();
    fire(AfterEdit);
}

void Query::Post()
{
    checkActive();
    if (!editing()) throw EDatabaseError(kNotEditing);
    UpdateRecord();
    fire(BeforePost);
    Row& r = rows_[size_t(cur_)];
    const bool inserting = state_ == DataSetState::Insert;
    if (!cachedUpdates_) {
        // written at once; a failure leaves the row in edit with its values
        applyRow(inserting ? UpdateKind::Insert : UpdateKind::Modify, r.values, r.originalValues(), &r.stored);
        // Values the database stored, as read back by applyRow, replace the ones written.
        if (!r.stored.empty()) r.values = std::move(r.stored);
        r.stored.clear();
        r.original.clear();
        r.status = UpdateStatus::Unmodified;
    } else if (inserting) {
        r.status = UpdateStatus::Inserted;
        r.changeSeq = ++changeCounter_;
    } else if (r.status == UpdateStatus::Unmodified) {
        r.status = UpdateStatus::Modified;
        r.changeSeq = ++changeCounter_;
    }
    state_ = DataSetState::Browse;
    modified_ = false;
    editBackup_.clear();
    notifyState();
    if (notifying()) emit recordChanged(nullptr);
    fire(AfterPost);
}

void Query::Cancel()
{
    checkActive();
    if (!editing()) return;
    fire(BeforeCancel);
    // Cancelling an insert removes the new row and returns to the row current before it, clamped
    // when rows are fewer; cancelling an edit puts back the values copied by Edit.
    if (state_ == DataSetState::Insert) {
        rows_.erase(rows_.begin() + cur_);
        cur_ = rows_.empty() ? -1 : std::clamp(curBeforeInsert_, 0, int(rows_.size()) - 1);
        bof_ = eof_ = rows_.empty();
    } else {
        rows_[size_t(cur_)].values = editBackup_;
    }
    editBackup_.clear();
    state_ = DataSetState::Browse;
    modified_ = false;
    notifyState();
    notifyData();
    fire(AfterCancel);
}

void Query::Delete()
{
    checkActive();
    // In insert state Delete only drops the new row, as Cancel does.
    if (state_ == DataSetState::Insert) {
        Cancel();
        return;
    }
    if (rows_.empty()) throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkCanModify();
    if (state_ == DataSetState::Edit && notifying()) emit updateDataRequested();
    fire(BeforeDelete);
    fire(BeforeScroll);
    // a pending edit is dropped with the row
    std::vector<QVariant> values = state_ == DataSetState::Edit ? editBackup_ : rows_[size_t(cur_)].values;
    Row& r = rows_[size_t(cur_)];
    // Without cached updates the database row is deleted first, so a failure leaves the row in the
    // dataset.
    if (!cachedUpdates_) {
        applyRow(UpdateKind::Delete, values, r.originalValues(), nullptr);
    } else if (r.status != UpdateStatus::Inserted) {
        Row gone = r;
        gone.original = r.originalValues();
        gone.values = values;
        gone.status = UpdateStatus::Deleted;
        // A modified row that is then deleted keeps its changeSeq, so its delete replays where the
        // modification was in the order.
        if (gone.changeSeq == 0) gone.changeSeq = ++changeCounter_;
        deleted_.push_back(std::move(gone));
    }
    rows_.erase(rows_.begin() + cur_);
    // The row after the deleted one becomes current; deleting the last row makes the new last row
    // current.
    if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
    bof_ = eof_ = rows_.empty();
    editBackup_.clear();
    state_ = DataSetState::Browse;
    modified_ = false;
    notifyState();
    notifyData();
    fire(AfterDelete);
    fire(AfterScroll);
}

// ---- Query: cached updates ----------------------------------------------------

rg::sql::Params Query::updateParams(const QString& sql, const std::vector<QVariant>& values,
                                    const std::vector<QVariant>& original) const
{
    rg::sql::Params params;
    // Each parameter takes the value of the field with its name from values; an OLD_ prefix, in
    // any case, takes it from original instead, so OLD_ID reads field ID as read. A name matching
    // no field throws. The type sent is the field's, never Auto.
    for (const QString& name : parseParamNames(sql)) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QString column = old ? name.mid(4) : name;
        Field* f = FindField(column);
        if (!f) throw EDatabaseError(QStringLiteral("Field '%1' not found for parameter '%2'").arg(column, name));
        const QVariant& v = (old ? original : values)[size_t(f->index_)];
        params.push_back({name, v, paramTypeOf(f->type_)});
    }
    return params;
}

namespace {

bool isNull(const QVariant& v)
{
    // An empty string counts as null, as the database keeps it.
    return v.isNull() || (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isEmpty());
}

// A column's value now against the field's value as read (both already in the
// field's type). An empty text is NULL, as the database keeps it.
bool sameStored(FieldType type, const QVariant& had, const QVariant& now)
{
    if (isNull(had) || isNull(now)) return isNull(had) == isNull(now);
    switch (type) {
    case FieldType::String: return had.toString() == now.toString();
    case FieldType::Integer: return had.toLongLong() == now.toLongLong();
    // Exact comparison of doubles.
    case FieldType::Float: return had.toDouble() == now.toDouble();
    case FieldType::DateTime: {
        // a DATE keeps whole seconds: a fraction the field held was never stored
        const QDateTime a = had.toDateTime(), b = now.toDateTime();
        return a.date() == b.date() && a.time().hour() == b.time().hour() && a.time().minute() == b.time().minute() &&
               a.time().second() == b.time().second();
    }
    case FieldType::Blob: return had.toByteArray() == now.toByteArray();
    }
    return false;
}

// A column's value in its field's type, as opening the query converts it.
QVariant asRead(FieldType type, const QVariant& v)
{
    // Unlike Open, a value that convert rejects comes back as it was instead of throwing.
    if (keepsItsType(type, v)) return v;
    try {
        return Field::convert(type, v);
    } catch (const EConvertError&) {
        return v;
    }
}

// Selects the row with a lock that fails at once, instead of waiting, when another session holds
// it.
const QString kLockStatement = QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE NOWAIT");

} // namespace

rg::sql::ResultSet Query::lockRow(const RowStatement& statement, const rg::sql::Params& params)
{
    // The table and WHERE clause are taken from the update statement, so the lock selects by that
    // statement's own condition.
    const QString sql = kLockStatement.arg(statement.target, statement.where);
    rg::sql::Connection& c = connection();
    sent(sql);
    try {
        return c.query(sql, params);
    } catch (const rg::sql::Error& e) {
        // Code 54 is reported as a Locked conflict; any other error passes through unchanged.
        if (e.code() == 54) throw EUpdateConflict(EUpdateConflict::Reason::Locked);
        throw;
    }
}

void Query::applyRow(UpdateKind kind, const std::vector<QVariant>& values, const std::vector<QVariant>& original,
                     std::vector<QVariant>* stored)
{
    checkCanModify();
    const QString sql = updateObject_->SQL(kind).join(u'\n');
    // An empty statement for this kind throws.
    if (sql.trimmed().isEmpty()) {
        static const char* names[] = {"modify", "insert", "delete"};
        throw EDatabaseError(QStringLiteral("No %1 statement in the update object").arg(QLatin1String(names[int(kind)])));
    }
    // A statement of comments only is accepted and writes nothing, not even the lock and check
    // below.
    if (isCommentOnly(sql)) return;
    // the columns a save compares and reads back: those the modify statement assigns
    const RowStatement modify = parseRowStatement(updateObject_->ModifySQL().join(u'\n'));
    // OLD_ parameters name no new value to compare or read back, so they map to no field.
    auto fieldOf = [this](const QString& param) -> Field* {
        return param.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) ? nullptr : FindField(param);
    };

    // An insert has no existing row to lock or compare.
    const RowStatement own = kind == UpdateKind::Insert ? RowStatement() : parseRowStatement(sql);
    if (own.valid()) {
        const rg::sql::ResultSet now = lockRow(own, updateParams(own.where, values, original));
        // Locked first, so the row cannot change between the check and the write.
        if (now.rows.empty()) throw EUpdateConflict(EUpdateConflict::Reason::Removed);
        // The comparison runs only when exactly one row came back; with several it is skipped.
        if (now.rows.size() == 1) {
            for (const auto& [column, param] : modify.assignments) {
                Field* f = fieldOf(param);
                const int col = now.columnIndex(column);
                if (!f || col < 0) continue;
                const QVariant v = asRead(f->type_, now.rows[0][size_t(col)]);
                // The row as stored now is compared with the values as read, so a change made
                // elsewhere since the row was read raises Changed.
                if (!sameStored(f->type_, original[size_t(f->index_)], v))
                    throw EUpdateConflict(EUpdateConflict::Reason::Changed);
            }
        }
    }

    rg::sql::Connection& c = connection();
    const rg::sql::Params params = updateParams(sql, values, original);
    sent(sql);
    long long n = 0;
    try {
        n = c.execute(sql, params);
    } catch (const rg::sql::Error& e) {
        if (e.code() == 54) throw EUpdateConflict(EUpdateConflict::Reason::Locked);
        throw;
    }
    const QString verb = leadingKeyword(sql);
    // Zero affected rows counts as Removed only for UPDATE and DELETE; any other leading keyword
    // is not judged by its count.
    if (n == 0 && (verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE")))
        throw EUpdateConflict(EUpdateConflict::Reason::Removed);

    // read back what was stored, the key as it is now
    if (stored && kind != UpdateKind::Delete && modify.valid() && !modify.assignments.empty()) {
        // Values is passed as both values and original, so OLD_ parameters in the WHERE clause
        // find the row by its new key.
        const rg::sql::ResultSet now = lockRow(modify, updateParams(modify.where, values, values));
        if (now.rows.size() == 1) {
            // Starts from the values written; only the assigned columns are replaced by what came
            // back.
            std::vector<QVariant> row = values;
            for (const auto& [column, param] : modify.assignments) {
                Field* f = fieldOf(param);
                const int col = now.columnIndex(column);
                if (!f || col < 0) continue;
                row[size_t(f->index_)] = asRead(f->type_, now.rows[0][size_t(col)]);
            }
            *stored = std::move(row);
        }
    }
}

void Query::RereadStoredValues(const QStringList& fields)
{
    // Refreshes the values as read for the named fields, leaving the typed values alone, so a
    // later save compares against what is stored now.
    checkActive();
    checkCanModify();
    if (cur_ < 0) return;
    const RowStatement modify = parseRowStatement(updateObject_->ModifySQL().join(u'\n'));
    if (!modify.valid()) return;
    Row& r = rows_[size_t(cur_)];
    const std::vector<QVariant> original = r.originalValues();
    const rg::sql::ResultSet now = lockRow(modify, updateParams(modify.where, r.values, original));
    if (now.rows.size() != 1) return;   // gone: the save says so
    // Called before r.original is written, so that the vector is filled first.
    r.keepOriginal();
    for (const QString& name : fields) {
        Field& f = FieldByName(name);
        for (const auto& [column, param] : modify.assignments) {
            // Only columns the modify statement assigns from a parameter named like the field are
            // reread; other names in the list are skipped.
            if (param.compare(f.name_, Qt::CaseInsensitive) != 0) continue;
            const int col = now.columnIndex(column);
            if (col < 0) continue;
            const QVariant v = asRead(f.type_, now.rows[0][size_t(col)]);
            r.original[size_t(f.index_)] = v;
            // During an edit, the backup Cancel restores takes the same value.
            if (state_ == DataSetState::Edit) editBackup_[size_t(f.index_)] = v;
        }
    }
}

void Query::ApplyUpdates()
{
    checkActive();
    if (!cachedUpdates_) throw EDatabaseError(QStringLiteral("Not in cached update mode"));
    // A pending edit is posted or cancelled first, so it joins the replay.
    CheckBrowseMode();
    struct Change {
        long long seq;
        Row* row;
    };
    std::vector<Change> changes;
    for (Row& r : rows_)
        if (r.status != UpdateStatus::Unmodified && r.changeSeq > 0) changes.push_back({r.changeSeq, &r});
    for (Row& r : deleted_) changes.push_back({r.changeSeq, &r});
    // Changes replay in the order they were made: editing A, then deleting B, then inserting C
    // runs modify A, delete B, insert C.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.seq < b.seq; });
    // Pointers into rows_ and deleted_ stay valid, as neither vector changes during the loop. A
    // throwing change stops the loop, so later changes are not sent, and nothing is committed in
    // the cache here.
    for (const Change& c : changes) {
        const UpdateKind kind = c.row->status == UpdateStatus::Inserted ? UpdateKind::Insert
                              : c.row->status == UpdateStatus::Deleted  ? UpdateKind::Delete
                                                                        : UpdateKind::Modify;
        c.row->stored.clear();
        applyRow(kind, c.row->values, c.row->originalValues(), &c.row->stored);
    }
}

void Query::CommitUpdates()
{
    checkActive();
    // a row being edited keeps its pending edit; a row being inserted stays new
    long long seq = 0;
    for (int i = 0; i < int(rows_.size()); ++i) {
        Row& r = rows_[size_t(i)];
        // Renumbered in the current order, so a later CancelUpdates restores this order.
        r.loadSeq = ++seq;
        if (i == cur_ && state_ == DataSetState::Insert) continue;
        if (i == cur_ && state_ == DataSetState::Edit) {
            // The row being edited takes the stored values as its values as read, so its pending
            // edit later compares against what was committed.
            r.original = r.stored.empty() ? editBackup_ : r.stored;
        } else {
            // what the database made of the values written
            if (r.status != UpdateStatus::Unmodified && !r.stored.empty()) r.values = std::move(r.stored);
            r.original.clear();
        }
        r.stored.clear();
        r.status = UpdateStatus::Unmodified;
        r.changeSeq = 0;
    }
    deleted_.clear();
}

void Query::CancelUpdates()
{
    checkActive();
    if (editing()) Cancel();
    // Remembers the current row by loadSeq so it can be found again after rows move.
    const long long current = cur_ >= 0 ? rows_[size_t(cur_)].loadSeq : 0;
    std::vector<Row> kept;
    kept.reserve(rows_.size() + deleted_.size());
    // New rows are dropped and deleted rows come back.
    for (Row& r : rows_) {
        if (r.status == UpdateStatus::Inserted) continue;
        kept.push_back(std::move(r));
    }
    for (Row& r : deleted_) kept.push_back(std::move(r));
    for (Row& r : kept) {
        // Changed rows take back the values they had as read.
        if (!r.original.empty()) r.values = std::move(r.original);
        r.original.clear();
        r.stored.clear();
        r.status = UpdateStatus::Unmodified;
        r.changeSeq = 0;
    }
    // Back to read order: rows 1, 2, 3 with row 2 deleted come back as 1, 2, 3.
    std::stable_sort(kept.begin(), kept.end(), [](const Row& a, const Row& b) { return a.loadSeq < b.loadSeq; });
    rows_ = std::move(kept);
    deleted_.clear();
    cur_ = rows_.empty() ? -1 : 0;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[size_t(i)].loadSeq == current) cur_ = i;
    bof_ = eof_ = rows_.empty();
    notifyData();
}

bool Query::UpdatesPending() const
{
    if (!deleted_.empty()) return true;
    for (const Row& r : rows_)
        if (r.status != UpdateStatus::Unmodified && r.changeSeq > 0) return true;
    return false;
}

UpdateStatus Query::RecordUpdateStatus() const
{
    checkActive();
    // Unmodified when there is no current row.
    if (cur_ < 0) return UpdateStatus::Unmodified;
    return rows_[size_t(cur_)].status;
}

void Query::EnableControls()
{
    // controlsDisabled_ counts nested disables; only the last enable sends one state and one data
    // signal, and an extra enable does nothing.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0) {
        emit stateChanged();
        emit dataSetChanged();
    }
}

} // namespace rg::data
