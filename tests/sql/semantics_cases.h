#pragma once
// The table of Oracle value semantics: each case would give another answer
// (or an error) on a plain SQLite or PostgreSQL database. Run against the
// embedded engine (engine_test.cpp) and against the PostgreSQL server
// (tests/pg), on the tables the setup script makes.

namespace rg::test {

struct ValueCase {
    const char* what;
    const char* sql;
    const char* json;
};

// The tables, rows, sequence and synonym the cases read.
inline constexpr const char* kSemanticsSetup =
    "CREATE TABLE S.T (ID NUMBER(5) NOT NULL, NOME VARCHAR2(30), VALOR NUMBER(15,2), DATA DATE, "
    "CONSTRAINT PK_T PRIMARY KEY (ID));\n"
    "INSERT INTO S.T VALUES (1, 'ação', 0.1, TO_DATE('2026-01-31 10:00:00','YYYY-MM-DD HH24:MI:SS'));\n"
    "INSERT INTO S.T VALUES (2, '', 0.2, NULL);\n"
    "INSERT INTO S.T VALUES (3, 'Beta', NULL, TO_DATE('2026-02-01','YYYY-MM-DD'));\n"
    "INSERT INTO S.T VALUES (4, 'alfa', 0.1, TO_DATE('2026-02-01','YYYY-MM-DD'));\n"
    "CREATE TABLE S.U (ID NUMBER(5), T_ID NUMBER(5), TIPO CHAR(1));\n"
    "INSERT INTO S.U VALUES (10, 1, 'A');\n"
    "INSERT INTO S.U VALUES (11, 1, 'B');\n"
    "INSERT INTO S.U VALUES (12, 3, 'B');\n"
    "CREATE TABLE S.W (U_ID NUMBER(5), OBS VARCHAR2(10));\n"
    "INSERT INTO S.W VALUES (11, 'w11');\n"
    "CREATE SEQUENCE S.SQ START WITH 50 INCREMENT BY 5;\n"
    "CREATE SYNONYM R.T FOR S.T;\n";

inline constexpr ValueCase kSemantics[] = {
    {"division is not integer division", "SELECT 10/4 X FROM DUAL", R"([{"X":2.5}])"},
    {"exact decimals", "SELECT CASE WHEN 0.1+0.2-0.3 <= 0 THEN 1 ELSE 0 END X, 0.1+0.2 Y FROM DUAL", R"([{"X":1,"Y":0.3}])"},
    {"exact sums", "SELECT SUM(0.1) X FROM (SELECT 1 FROM S.T UNION ALL SELECT 1 FROM S.T UNION ALL SELECT 1 FROM S.U UNION ALL SELECT 1 FROM DUAL UNION ALL SELECT 1 FROM DUAL UNION ALL SELECT 1 FROM DUAL)", R"([{"X":1.4}])"},
    {"ten tenths", "SELECT SUM(V) X FROM (SELECT 0.1 V FROM S.T UNION ALL SELECT 0.1 FROM S.T UNION ALL SELECT 0.1 FROM DUAL UNION ALL SELECT 0.1 FROM DUAL)", R"([{"X":1}])"},
    {"empty string is null", "SELECT COUNT(*) X FROM S.T WHERE NOME IS NULL", R"([{"X":1}])"},
    {"empty literal is null", "SELECT NVL('', 'vazio') X, CASE WHEN '' IS NULL THEN 1 END Y FROM DUAL", R"([{"X":"vazio","Y":1}])"},
    {"concatenation skips null", "SELECT 'a' || NULL || 'b' || 1 X, NULL || NULL Y FROM DUAL", R"([{"X":"ab1","Y":null}])"},
    {"concat of a number and of null", "SELECT CONCAT('n', 1) X, CONCAT(NULL, 'a') Y FROM DUAL", R"([{"X":"n1","Y":"a"}])"},
    {"concatenation and plus share one level, left to right", "SELECT 1 + 2 || 'x' X FROM DUAL", R"([{"X":"3x"}])"},
    {"nulls last ascending", "SELECT ID FROM S.T ORDER BY VALOR, ID", R"([{"ID":1},{"ID":4},{"ID":2},{"ID":3}])"},
    {"nulls first descending", "SELECT ID FROM S.T ORDER BY VALOR DESC, ID", R"([{"ID":3},{"ID":2},{"ID":1},{"ID":4}])"},
    {"like is case sensitive", "SELECT COUNT(*) X FROM S.T WHERE NOME LIKE 'b%'", R"([{"X":0}])"},
    {"upper of accents", "SELECT UPPER(NOME) X FROM S.T WHERE ID = 1", R"([{"X":"AÇÃO"}])"},
    {"lower of accents", "SELECT LOWER('ÉÇÃ') X FROM DUAL", R"([{"X":"éçã"}])"},
    {"number column against text", "SELECT NOME FROM S.T WHERE ID = '3'", R"([{"NOME":"Beta"}])"},
    {"number literal against text literal", "SELECT 1 X FROM DUAL WHERE 10 > '9'", R"([{"X":1}])"},
    {"substr from zero", "SELECT SUBSTR('abcdef', 0, 2) X, SUBSTR('abcdef', -3) Y, SUBSTR('abc', 5) Z FROM DUAL", R"([{"X":"ab","Y":"def","Z":null}])"},
    {"length of unicode", "SELECT LENGTH('ação') X, LENGTH('') Y FROM DUAL", R"([{"X":4,"Y":null}])"},
    {"instr", "SELECT INSTR('a,b,c', ',') X, INSTR('a,b,c', ',', 1, 2) Y, INSTR('abc', 'z') Z FROM DUAL", R"([{"X":2,"Y":4,"Z":0}])"},
    {"trim and pad", "SELECT TRIM('  x  ') X, RPAD('ab', 4, '.') Y, LPAD('7', 3, '0') Z, TRIM('   ') W FROM DUAL", R"([{"X":"x","Y":"ab..","Z":"007","W":null}])"},
    {"decode matches null", "SELECT DECODE(NULL, NULL, 'nulo', 'outro') X, DECODE(2, 1, 'um', 2, 'dois') Y, DECODE(3, 1, 'um') Z FROM DUAL", R"([{"X":"nulo","Y":"dois","Z":null}])"},
    {"to_char sign position", "SELECT TO_CHAR(7, '09') X, TO_CHAR(-7, '09') Y, TO_CHAR(1234.5, 'FM9G990D00') Z FROM DUAL", R"([{"X":" 07","Y":"-07","Z":"1.234,50"}])"},
    {"to_char of dates", "SELECT TO_CHAR(DATA, 'DD/MM/YYYY HH24:MI') X, TO_CHAR(DATA, 'YYYYMM') Y FROM S.T WHERE ID = 1", R"([{"X":"31/01/2026 10:00","Y":"202601"}])"},
    {"date arithmetic", "SELECT DATA + 1 X, TRUNC(DATA) Y, TRUNC(DATA + 1) - TRUNC(DATA) Z, DATA - 0.5 W FROM S.T WHERE ID = 1",
     R"([{"X":"2026-02-01 10:00:00","Y":"2026-01-31 00:00:00","Z":1,"W":"2026-01-30 22:00:00"}])"},
    {"date difference in days", "SELECT TO_DATE('03/01/2026 12:00','DD/MM/YYYY HH24:MI') - TO_DATE('01/01/2026','DD/MM/YYYY') X FROM DUAL", R"([{"X":2.5}])"},
    {"trunc of a date between two instants", "SELECT ID FROM S.T WHERE TRUNC(DATA) BETWEEN TO_DATE('2026-01-31 12:00','YYYY-MM-DD HH24:MI') "
     "AND TO_DATE('2026-02-01','YYYY-MM-DD') ORDER BY ID", R"([{"ID":3},{"ID":4}])"},
    {"trunc of a date up to an instant of its day", "SELECT ID FROM S.T WHERE TRUNC(DATA) BETWEEN TO_DATE('2026-01-30','YYYY-MM-DD') "
     "AND TO_DATE('2026-01-31 08:00','YYYY-MM-DD HH24:MI') ORDER BY ID", R"([{"ID":1}])"},
    {"trunc to month", "SELECT TRUNC(DATA, 'MM') X FROM S.T WHERE ID = 1", R"([{"X":"2026-01-01 00:00:00"}])"},
    {"rownum limit in outer query", "SELECT ID FROM (SELECT ID FROM S.T ORDER BY ID DESC) WHERE ROWNUM = 1", R"([{"ID":4}])"},
    {"rownum up to n", "SELECT COUNT(*) X FROM (SELECT ID FROM S.T WHERE ROWNUM <= 2)", R"([{"X":2}])"},
    {"rownum = 2 is never true", "SELECT COUNT(*) X FROM (SELECT ID FROM S.T WHERE ROWNUM = 2)", R"([{"X":0}])"},
    {"minus", "SELECT ID FROM S.T MINUS SELECT T_ID FROM S.U ORDER BY 1", R"([{"ID":2},{"ID":4}])"},
    {"minus with a parenthesised query", "SELECT ID FROM S.T MINUS (SELECT T_ID FROM S.U WHERE TIPO = 'B') ORDER BY 1", R"([{"ID":2},{"ID":4}])"},
    {"outer join right side", "SELECT T.ID, U.ID U FROM S.T T, S.U U WHERE T.ID = U.T_ID(+) AND U.TIPO(+) = 'A' ORDER BY T.ID", R"([{"ID":1,"U":10},{"ID":2,"U":null},{"ID":3,"U":null},{"ID":4,"U":null}])"},
    {"outer join left side with blanks", "SELECT T.ID, U.ID U FROM S.U U, S.T T WHERE U.T_ID (+) = T.ID AND T.ID < 3 ORDER BY T.ID, U.ID", R"([{"ID":1,"U":10},{"ID":1,"U":11},{"ID":2,"U":null}])"},
    {"outer join chain", "SELECT T.ID, U.ID U, W.OBS FROM S.W W, S.U U, S.T T WHERE T.ID = U.T_ID(+) AND U.ID = W.U_ID(+) AND T.ID IN (1, 2) ORDER BY T.ID, U.ID",
     R"([{"ID":1,"U":10,"OBS":null},{"ID":1,"U":11,"OBS":"w11"},{"ID":2,"U":null,"OBS":null}])"},
    {"schema-qualified column names", "SELECT S.T.NOME FROM S.T WHERE S.T.ID = 3", R"([{"NOME":"Beta"}])"},
    {"synonym", "SELECT NOME FROM R.T WHERE ID = 3", R"([{"NOME":"Beta"}])"},
    {"quoted alias kept as written", R"(SELECT ID "Código", NOME nome FROM S.T WHERE ID = 3)", R"([{"Código":3,"NOME":"Beta"}])"},
    {"expression heading", "SELECT nvl(valor, 0) FROM S.T WHERE ID = 3", R"x([{"NVL(VALOR,0)":0}])x"},
    {"exists", "SELECT ID FROM S.T T WHERE EXISTS (SELECT 1 FROM S.U WHERE T_ID = T.ID) ORDER BY ID", R"([{"ID":1},{"ID":3}])"},
    {"window function with exact sum", "SELECT ID, SUM(VALOR) OVER (ORDER BY ID) X FROM S.T WHERE ID IN (1, 2, 4) ORDER BY ID", R"([{"ID":1,"X":0.1},{"ID":2,"X":0.3},{"ID":4,"X":0.4}])"},
    {"sequence", "SELECT S.SQ.NEXTVAL A FROM DUAL", R"([{"A":50}])"},
    {"case", "SELECT CASE WHEN VALOR IS NULL THEN 'n' ELSE 's' END X FROM S.T WHERE ID = 3", R"([{"X":"n"}])"},
    {"greatest with null", "SELECT GREATEST(1, 3, 2) X, GREATEST(1, NULL) Y FROM DUAL", R"([{"X":3,"Y":null}])"},
    {"comments and program tags", "SELECT /*PRG# 9065*/ 1 X -- fim\n FROM DUAL", R"([{"X":1}])"},
    {"round half away from zero in decimal", "SELECT ROUND(2.675, 2) X, ROUND(-0.5) Y, TRUNC(2.679, 2) Z FROM DUAL", R"([{"X":2.68,"Y":-1,"Z":2.67}])"},
    {"user", "SELECT USER X FROM DUAL", R"([{"X":"RETAGUARDA"}])"},
    {"union with an empty literal beside NULL", "SELECT 1 A, NULL B FROM DUAL UNION SELECT 1, '' FROM DUAL ORDER BY 1", R"([{"A":1,"B":null}])"},
    {"union of an empty literal and a text", "SELECT '' A FROM DUAL UNION ALL SELECT 'x' FROM DUAL ORDER BY 1", R"([{"A":"x"},{"A":null}])"},
    {"(+) joins beside a subquery with ANSI joins", "SELECT T.ID, U.ID U FROM S.T T, S.U U WHERE T.ID = U.T_ID(+) AND T.ID IN "
     "(SELECT X.ID FROM S.T X JOIN S.U Y ON Y.T_ID = X.ID WHERE Y.TIPO = 'A') ORDER BY U.ID", R"([{"ID":1,"U":10},{"ID":1,"U":11}])"},
};

} // namespace rg::test
