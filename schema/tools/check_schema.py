#!/usr/bin/python3
"""Checks the ERP schema scripts and writes schema/columns.txt.

Static checks over schema/ddl/*.sql:
  - every statement ends with ';' at the end of a line, no blank line or
    '&' inside a statement, quotes balanced;
  - identifiers upper case and at most 30 characters;
  - constraint names unique over the database, with the prefix of their
    kind (PK_, UK_, FK_, CK_), every constraint written out of line;
  - a column default is a literal, SYSDATE or the NEXTVAL of a sequence
    created earlier;
  - foreign keys reference a table created earlier, on columns that form
    its primary or a unique key, with matching column counts and types;
  - indexes, views and synonyms name existing tables and columns, and no
    index repeats the column list of a primary or unique key.

Load check: the DDL (tables, indexes, synonyms as views) and the demo
data of schema/demo/*.sql are loaded into an in-memory SQLite database
with foreign keys enforced, so that every key, NOT NULL, CHECK and
reference of the demo rows is tested.

Usage: check_schema.py [--write-columns]   (exit status 1 on any fault)
"""
import glob
import os
import re
import sqlite3
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DDL = sorted(glob.glob(os.path.join(ROOT, 'ddl', '*.sql')))
DEMO = sorted(glob.glob(os.path.join(ROOT, 'demo', '*.sql')))

faults = []


def fault(where, text):
    faults.append('%s: %s' % (where, text))


def strip_comment(line):
    """The line without a trailing -- comment (quotes respected)."""
    inq = False
    for i, ch in enumerate(line):
        if ch == "'":
            inq = not inq
        elif not inq and line.startswith('--', i):
            return line[:i]
    return line


def statements(path):
    """(first line number, text) of each statement of a script."""
    out, cur, start, inq = [], [], None, False
    name = os.path.basename(path)
    for no, raw in enumerate(open(path, encoding='utf-8'), 1):
        line = raw.rstrip('\n')
        if '&' in line:
            fault('%s:%d' % (name, no), "'&' would be taken by SQL*Plus as a substitution variable")
        code = line if inq else strip_comment(line)
        if not cur and not code.strip():
            continue
        if cur and not line.strip() and not inq:
            fault('%s:%d' % (name, no), 'blank line inside a statement')
        if start is None:
            start = no
        cur.append(code)
        inq ^= code.count("'") % 2 == 1
        if not inq and code.rstrip().endswith(';'):
            out.append((start, '\n'.join(cur).rstrip().rstrip(';')))
            cur, start = [], None
    if cur:
        fault(name, 'statement not ended by ";" at the end of a line: %s' % cur[0][:60])
    return out


def split_top(text):
    """Split at commas outside parentheses and quotes."""
    parts, depth, inq, cur = [], 0, False, []
    for ch in text:
        if ch == "'":
            inq = not inq
        if not inq:
            if ch == '(':
                depth += 1
            elif ch == ')':
                depth -= 1
            elif ch == ',' and depth == 0:
                parts.append(''.join(cur).strip())
                cur = []
                continue
        cur.append(ch)
    if ''.join(cur).strip():
        parts.append(''.join(cur).strip())
    return parts


def cols(text):
    return [c.strip() for c in text.split(',')]


def unquoted(text):
    return re.sub(r"'(?:[^']|'')*'", "''", text)


IDENT = re.compile(r'\b[A-Za-z_][A-Za-z0-9_$#]*\b')

tables = {}       # name -> dict(cols={name: type}, order=[...], pk=[...], uks=[[...]], file, seq)
views = {}        # name -> list of columns
synonyms = {}     # name -> target
indexes = set()
sequences = set()
constraints = {}  # name -> where
creation = 0


def base_type(t):
    return re.match(r'[A-Z0-9]+', t).group(0)


def check_ident_case(where, text):
    for word in IDENT.findall(unquoted(text)):
        if len(word) > 30:
            fault(where, 'identifier longer than 30 characters: %s' % word)
        if word != word.upper():
            fault(where, 'identifier not in upper case: %s' % word)


def resolve(name):
    name = synonyms.get(name, name)
    return name


def table_columns(name):
    name = resolve(name)
    if name in tables:
        return tables[name]['order']
    if name in views:
        return views[name]
    return None


def parse_table(where, stmt, fname):
    global creation
    m = re.match(r'CREATE (?:GLOBAL TEMPORARY )?TABLE ([A-Z_]+\.[A-Z0-9_]+) \((.*)\)(?: ON COMMIT (?:PRESERVE|DELETE) ROWS)?$',
                 stmt, re.S)
    if not m:
        fault(where, 'CREATE TABLE outside the accepted form')
        return
    name, body = m.group(1), m.group(2)
    if name in tables:
        fault(where, 'table %s created twice' % name)
    creation += 1
    t = dict(cols={}, order=[], pk=None, uks=[], file=fname, seq=creation, notnull=set(), defaults=set())
    tables[name] = t
    seen_constraint = False
    for item in split_top(body):
        item = ' '.join(item.split())
        if item.startswith('CONSTRAINT '):
            seen_constraint = True
            cm = re.match(r'CONSTRAINT ([A-Z0-9_]+) (PRIMARY KEY|UNIQUE|FOREIGN KEY|CHECK) (.*)$', item)
            if not cm:
                fault(where, 'constraint not understood: %s' % item)
                continue
            cname, kind, rest = cm.groups()
            prefix = {'PRIMARY KEY': 'PK_', 'UNIQUE': 'UK_', 'FOREIGN KEY': 'FK_', 'CHECK': 'CK_'}[kind]
            if not cname.startswith(prefix):
                fault(where, 'constraint %s should start with %s' % (cname, prefix))
            if cname in constraints:
                fault(where, 'constraint name %s already used at %s' % (cname, constraints[cname]))
            constraints[cname] = where
            if kind in ('PRIMARY KEY', 'UNIQUE'):
                km = re.match(r'\(([^)]*)\)$', rest)
                kc = cols(km.group(1))
                for c in kc:
                    if c not in t['cols']:
                        fault(where, '%s names unknown column %s' % (cname, c))
                if kind == 'PRIMARY KEY':
                    if t['pk']:
                        fault(where, 'second primary key %s' % cname)
                    t['pk'] = kc
                    for c in kc:
                        if c not in t['notnull']:
                            fault(where, 'primary key column %s.%s should be NOT NULL' % (name, c))
                else:
                    t['uks'].append(kc)
            elif kind == 'FOREIGN KEY':
                fm = re.match(r'\(([^)]*)\) REFERENCES ([A-Z_]+\.[A-Z0-9_]+) \(([^)]*)\)( ON DELETE CASCADE)?$', rest)
                if not fm:
                    fault(where, 'foreign key not understood: %s' % item)
                    continue
                fc, target, tc = cols(fm.group(1)), fm.group(2), cols(fm.group(3))
                for c in fc:
                    if c not in t['cols']:
                        fault(where, '%s names unknown column %s' % (cname, c))
                if target not in tables:
                    fault(where, '%s references %s, not created before' % (cname, target))
                    continue
                tt = tables[target]
                keys = ([tt['pk']] if tt['pk'] else []) + tt['uks']
                if tc not in keys:
                    fault(where, '%s references %s(%s), not a primary or unique key' % (cname, target, ','.join(tc)))
                if len(fc) != len(tc):
                    fault(where, '%s column counts differ' % cname)
                for a, b in zip(fc, tc):
                    if a in t['cols'] and b in tt['cols'] and base_type(t['cols'][a]) != base_type(tt['cols'][b]):
                        fault(where, '%s: %s %s against %s %s' % (cname, a, t['cols'][a], b, tt['cols'][b]))
            else:
                for word in IDENT.findall(unquoted(rest)):
                    if word not in t['cols'] and word not in ('IN', 'AND', 'OR', 'NOT', 'NULL', 'IS', 'BETWEEN'):
                        fault(where, '%s names unknown column %s' % (cname, word))
        else:
            if seen_constraint:
                fault(where, 'column after the constraints: %s' % item)
            colm = re.match(r'([A-Z0-9_]+) ((?:NUMBER|VARCHAR2|CHAR)(?:\(\d+(?:,\d+)?\))?|DATE|CLOB|BLOB)'
                            r'(?: DEFAULT (\'[^\']*\'|-?\d+(?:\.\d+)?|SYSDATE|[A-Z_]+\.[A-Z0-9_]+\.NEXTVAL))?( NOT NULL)?$', item)
            if not colm:
                fault(where, 'column not understood: %s' % item)
                continue
            cname = colm.group(1)
            if cname in t['cols']:
                fault(where, 'column %s twice' % cname)
            t['cols'][cname] = colm.group(2)
            t['order'].append(cname)
            if colm.group(4):
                t['notnull'].add(cname)
            if colm.group(3):
                t['defaults'].add(cname)
                if colm.group(3).endswith('.NEXTVAL') and colm.group(3)[:-8] not in sequences:
                    fault(where, 'default of %s draws from %s, not created before' % (cname, colm.group(3)[:-8]))
    if not t['pk'] and name != 'VORTA.CLAUSULA_IN' and name != 'VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO':
        fault(where, 'table %s has no primary key' % name)


def view_columns(where, select):
    """Output column names of a SELECT whose items all carry an alias."""
    m = re.match(r'SELECT (.*?)\sFROM\s(.*)$', select, re.S)
    if not m:
        fault(where, 'view SELECT not understood')
        return [], {}
    items, rest = split_top(m.group(1)), m.group(2)
    names = []
    for it in items:
        words = it.split()
        names.append(words[-1])
        if len(words) < 2:
            fault(where, 'view column without alias: %s' % it)
    frm = re.split(r'\sWHERE\s', rest, 1)[0]
    aliases = {}
    for part in split_top(frm):
        pw = part.split()
        aliases[pw[1] if len(pw) > 1 else pw[0]] = pw[0]
    return names, aliases


def check_refs(where, text, aliases):
    for a, c in re.findall(r'\b([A-Z][A-Z0-9_]*)\.([A-Z][A-Z0-9_]*)\b(?!\.)', unquoted(text)):
        if a in aliases:
            tc = table_columns(aliases[a])
            if tc is None:
                fault(where, 'unknown table %s' % aliases[a])
            elif c not in tc:
                fault(where, 'unknown column %s.%s (%s)' % (a, c, aliases[a]))


def parse_ddl():
    for path in DDL:
        fname = os.path.basename(path)
        for line, stmt in statements(path):
            where = '%s:%d' % (fname, line)
            check_ident_case(where, stmt)
            one = ' '.join(stmt.split())
            if one.startswith('CREATE TABLE ') or one.startswith('CREATE GLOBAL TEMPORARY TABLE '):
                parse_table(where, stmt, fname)
            elif re.match(r'CREATE (UNIQUE )?INDEX ', one):
                m = re.match(r'CREATE (?:UNIQUE )?INDEX ([A-Z_]+)\.([A-Z0-9_]+) ON ([A-Z_]+\.[A-Z0-9_]+) \(([^)]*)\)$', one)
                if not m:
                    fault(where, 'index not understood')
                    continue
                if m.group(2) in indexes:
                    fault(where, 'index name %s twice' % m.group(2))
                indexes.add(m.group(2))
                if m.group(1) != m.group(3).split('.')[0]:
                    fault(where, 'index in another schema than its table')
                if m.group(3) not in tables:
                    fault(where, 'index on unknown table %s' % m.group(3))
                    continue
                for c in cols(m.group(4)):
                    if c not in tables[m.group(3)]['cols']:
                        fault(where, 'index on unknown column %s' % c)
                t = tables[m.group(3)]
                if cols(m.group(4)) in ([t['pk']] if t['pk'] else []) + t['uks']:
                    fault(where, 'columns already indexed by a key of the table (ORA-01408)')
            elif one.startswith('CREATE SEQUENCE '):
                m = re.match(r'CREATE SEQUENCE ([A-Z_]+\.[A-Z0-9_]+) START WITH (\d+) INCREMENT BY 1 NOCACHE$', one)
                if not m:
                    fault(where, 'sequence outside the accepted form')
                    continue
                if m.group(1) in sequences:
                    fault(where, 'sequence %s twice' % m.group(1))
                sequences.add(m.group(1))
            elif one.startswith('CREATE OR REPLACE VIEW '):
                m = re.match(r'CREATE OR REPLACE VIEW ([A-Z_]+\.[A-Z0-9_]+) AS (SELECT .*)$', stmt.replace('\n', ' '), re.S)
                if not m:
                    fault(where, 'view outside the accepted form')
                    continue
                names, aliases = view_columns(where, m.group(2))
                check_refs(where, m.group(2), aliases)
                views[m.group(1)] = names
            elif one.startswith('CREATE SYNONYM '):
                m = re.match(r'CREATE SYNONYM ([A-Z_]+\.[A-Z0-9_]+) FOR ([A-Z_]+\.[A-Z0-9_]+)$', one)
                if not m:
                    fault(where, 'synonym outside the accepted form')
                    continue
                if m.group(2) not in tables and m.group(2) not in views:
                    fault(where, 'synonym for unknown object %s' % m.group(2))
                if m.group(1) in tables or m.group(1) in views:
                    fault(where, 'synonym %s hides a table or view' % m.group(1))
                synonyms[m.group(1)] = m.group(2)
            else:
                fault(where, 'statement kind not accepted: %s' % one[:50])


def mangle(name):
    return '"%s"' % name.replace('.', '__')


def to_sqlite(stmt):
    s = re.sub(r"TO_DATE\(('[^']*'),\s*'[^']*'\)", r'\1', stmt)
    s = re.sub(r'\bDEFAULT SYSDATE\b', 'DEFAULT CURRENT_TIMESTAMP', s)
    s = re.sub(r'\bDEFAULT [A-Z_]+\.[A-Z0-9_]+\.NEXTVAL\b', '', s)
    s = re.sub(r'^CREATE GLOBAL TEMPORARY TABLE', 'CREATE TEMP TABLE', s)
    s = re.sub(r'\) ON COMMIT (PRESERVE|DELETE) ROWS$', ')', s)
    s = re.sub(r'\b(VORTA(?:_[A-Z]+)?)\.([A-Z0-9_]+)\b', lambda m: mangle(m.group(0)), s)
    return s


def load():
    db = sqlite3.connect(':memory:')
    db.execute('PRAGMA foreign_keys = ON')
    for path in DDL:
        fname = os.path.basename(path)
        for line, stmt in statements(path):
            one = ' '.join(stmt.split())
            try:
                if re.match(r'CREATE (GLOBAL TEMPORARY )?TABLE', one) or 'INDEX' in one.split(' (')[0]:
                    db.execute(to_sqlite(stmt))
                elif one.startswith('CREATE SYNONYM'):
                    m = re.match(r'CREATE SYNONYM (\S+) FOR (\S+)$', one)
                    if m and m.group(2) in tables:
                        db.execute('CREATE VIEW %s AS SELECT * FROM %s' % (mangle(m.group(1)), mangle(m.group(2))))
            except sqlite3.Error as e:
                fault('%s:%d' % (fname, line), 'SQLite refused it: %s' % e)
    for path in DEMO:
        fname = os.path.basename(path)
        for line, stmt in statements(path):
            where = '%s:%d' % (fname, line)
            one = ' '.join(stmt.split())
            m = re.match(r'INSERT INTO ([A-Z_]+\.[A-Z0-9_]+) \(([^)]*)\) VALUES \((.*)\)$', one)
            if not m:
                fault(where, 'demo statement is not a plain INSERT ... VALUES: %s' % one[:60])
                continue
            tname = m.group(1)
            if tname not in tables:
                fault(where, 'insert into unknown table %s' % tname)
                continue
            t = tables[tname]
            icols = cols(m.group(2))
            vals = split_top(m.group(3))
            if len(icols) != len(vals):
                fault(where, '%d columns, %d values' % (len(icols), len(vals)))
            for c in icols:
                if c not in t['cols']:
                    fault(where, 'unknown column %s.%s' % (tname, c))
            for c in t['notnull'] - t['defaults'] - set(icols):
                fault(where, 'NOT NULL column %s.%s not given' % (tname, c))
            for c, v in zip(icols, vals):
                typ = t['cols'].get(c, '')
                lit = v.strip()
                if lit.startswith("'") and typ.startswith('VARCHAR2('):
                    size = int(re.search(r'\((\d+)\)', typ).group(1))
                    text = lit[1:-1].replace("''", "'")
                    if len(text.encode('utf-8')) > size:
                        fault(where, '%s.%s: %d bytes in %s' % (tname, c, len(text.encode('utf-8')), typ))
                if typ == 'DATE' and lit != 'NULL' and not lit.startswith('TO_DATE('):
                    fault(where, '%s.%s: date value not written with TO_DATE' % (tname, c))
                if typ.startswith('NUMBER') and lit.startswith("'"):
                    fault(where, '%s.%s: text value for a number column' % (tname, c))
            try:
                db.execute(to_sqlite(stmt))
            except sqlite3.Error as e:
                fault(where, str(e))
    try:
        for row in db.execute('PRAGMA foreign_key_check'):
            fault('demo', 'foreign key fault: %s' % (row,))
    except sqlite3.Error as e:
        fault('demo', 'foreign key check refused: %s' % e)
    return db


def write_columns():
    lines = []
    for name in sorted(tables):
        lines.append('%s: %s' % (name, ' '.join(tables[name]['order'])))
    for name in sorted(views):
        lines.append('%s: %s' % (name, ' '.join(views[name])))
    for name in sorted(synonyms):
        lines.append('%s: %s' % (name, ' '.join(table_columns(name) or [])))
    with open(os.path.join(ROOT, 'columns.txt'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(sorted(lines)) + '\n')


def main():
    parse_ddl()
    load()
    if '--write-columns' in sys.argv:
        write_columns()
    for f in dict.fromkeys(faults):
        print(f)
    print('%d tables, %d views, %d synonyms, %d sequences, %d faults'
          % (len(tables), len(views), len(synonyms), len(sequences), len(dict.fromkeys(faults))))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
