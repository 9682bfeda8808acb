-- The ERP's server functions on PostgreSQL: the package functions that the
-- back office calls inside its statements, giving the answers of their
-- bodies in schema/erp.cpp (the embedded engine).
--
-- Names: the Oracle name split at the first dot, so VORTA.PKG_VORTA.GET_EMPRESA
-- is "VORTA"."PKG_VORTA.GET_EMPRESA"() and VORTA.SO_NUMERO is "VORTA"."SO_NUMERO"(x).
-- Tables are the ERP's, in their schemas with upper-case quoted names.
-- The bodies are PL/pgSQL where they read tables or sequences, so they bind
-- when called: this file may run before or after the tables are created.
--
-- Session values, as the connection sets them (set_config):
--   rg.user          the Oracle user of the session (upper case, as the engine keeps it)
--   rg.erp_company   the company chosen for the session; empty: the user's default company
--   rg.erp_program   the program number of the screen in use; empty: none
-- An empty setting is no setting. A text result that is empty is NULL.
-- Failures raise "ORA-nnnnn: ..." messages, as the engine reports them.
--
-- Run it again over an installed database to replace the functions.

CREATE SCHEMA IF NOT EXISTS "VORTA";
CREATE SCHEMA IF NOT EXISTS "VORTA_FIS";
CREATE SCHEMA IF NOT EXISTS "VORTA_PDV";

-- White space at both ends of a text removed: the ASCII blanks and line
-- breaks and the Unicode spaces (no-break, ideographic, line and paragraph
-- separators...), as the client's text routines trim.
CREATE OR REPLACE FUNCTION erp_trim_space(t text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT btrim(t, U&'\0009\000A\000B\000C\000D\0020\0085\00A0\1680\2000\2001\2002\2003\2004\2005\2006\2007\2008\2009\200A\2028\2029\202F\205F\3000')
$$;

-- The session user's key in VORTA.USUARIO_SISTEMA; 0 when the session has no
-- user or the user has no row, as the engine's routines take it.
CREATE OR REPLACE FUNCTION erp_session_user_id() RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  RETURN coalesce((SELECT u."ID_USUARIO_SISTEMA" FROM "VORTA"."USUARIO_SISTEMA" u
                    WHERE u."USERNAME" = nullif(current_setting('rg.user', true), '')), 0);
END $$;

-- The integer a session setting holds (blanks around it allowed), else 0:
-- a program or company that is no number is none.
CREATE OR REPLACE FUNCTION erp_setting_integer(setting text, biggest numeric) RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  v text := btrim(current_setting(setting, true), U&'\0009\000A\000B\000C\000D\0020');
  n numeric;
BEGIN
  IF v !~ '^[+-]?[0-9]+$' THEN RETURN 0; END IF;
  n := v::numeric;
  IF abs(n) > biggest THEN RETURN 0; END IF;
  RETURN n;
END $$;

-- A text where a number is expected: the number it writes (blanks around it
-- allowed, 1.0, +1 and 1e0 are 1), else NULL, so that a code given as text
-- finds its rows and any other text finds none.
CREATE OR REPLACE FUNCTION erp_text_number(t text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  v text := btrim(t, U&'\0009\000A\000B\000C\000D\0020');
BEGIN
  IF v ~ '^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]{1,3})?$' THEN RETURN v::numeric; END IF;
  RETURN NULL;
END $$;

-- A number where a text is expected: as the client writes it (1.50 as 1.5).
CREATE OR REPLACE FUNCTION erp_number_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT trim_scale(n)::text $$;

-- VORTA.PKG_VORTA.GET_EMPRESA: the company of the session, else the user's
-- default company; NULL for a user without a row.
CREATE OR REPLACE FUNCTION "VORTA"."PKG_VORTA.GET_EMPRESA"() RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  company numeric := erp_setting_integer('rg.erp_company', 2147483647);
BEGIN
  IF company > 0 THEN RETURN company; END IF;
  RETURN (SELECT u."CODIGO_EMPRESA_PADRAO" FROM "VORTA"."USUARIO_SISTEMA" u
           WHERE u."USERNAME" = nullif(current_setting('rg.user', true), ''));
END $$;

-- VORTA.PKG_VORTA.GET_NO_INSERT, GET_NO_UPDATE, GET_NO_DELETE: the user's
-- restriction (1: may not) in the screen in use; NULL without a screen or
-- without a restriction row for the user and the screen.
CREATE OR REPLACE FUNCTION "VORTA"."PKG_VORTA.GET_NO_INSERT"() RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  IF coalesce(current_setting('rg.erp_program', true), '') = '' THEN RETURN NULL; END IF;
  RETURN (SELECT p."NO_INSERT" FROM "VORTA"."USUARIO_SISTEMA_PROGRAMA" p
           WHERE p."ID_USUARIO_SISTEMA" = erp_session_user_id()
             AND p."NUMERO_PROGRAMA" = erp_setting_integer('rg.erp_program', 9223372036854775807));
END $$;

CREATE OR REPLACE FUNCTION "VORTA"."PKG_VORTA.GET_NO_UPDATE"() RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  IF coalesce(current_setting('rg.erp_program', true), '') = '' THEN RETURN NULL; END IF;
  RETURN (SELECT p."NO_UPDATE" FROM "VORTA"."USUARIO_SISTEMA_PROGRAMA" p
           WHERE p."ID_USUARIO_SISTEMA" = erp_session_user_id()
             AND p."NUMERO_PROGRAMA" = erp_setting_integer('rg.erp_program', 9223372036854775807));
END $$;

CREATE OR REPLACE FUNCTION "VORTA"."PKG_VORTA.GET_NO_DELETE"() RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  IF coalesce(current_setting('rg.erp_program', true), '') = '' THEN RETURN NULL; END IF;
  RETURN (SELECT p."NO_DELETE" FROM "VORTA"."USUARIO_SISTEMA_PROGRAMA" p
           WHERE p."ID_USUARIO_SISTEMA" = erp_session_user_id()
             AND p."NUMERO_PROGRAMA" = erp_setting_integer('rg.erp_program', 9223372036854775807));
END $$;

-- VORTA.PERMISSAO_EMPRESA: 1 when the session user may work with the company, else 0.
CREATE OR REPLACE FUNCTION "VORTA"."PERMISSAO_EMPRESA"(company numeric) RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  IF company IS NULL THEN RETURN 0; END IF;
  IF EXISTS (SELECT 1 FROM "VORTA"."USUARIO_SISTEMA_EMPRESA" e
              WHERE e."ID_USUARIO_SISTEMA" = erp_session_user_id() AND e."CODIGO_EMPRESA" = company) THEN
    RETURN 1;
  END IF;
  RETURN 0;
END $$;

-- The company code as a text (a typed NULL among them).
CREATE OR REPLACE FUNCTION "VORTA"."PERMISSAO_EMPRESA"(company text) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT "VORTA"."PERMISSAO_EMPRESA"(erp_text_number(company)) $$;

-- VORTA.PKG_ERRO.MENSAGEM_ERRO: a readable message for a raw error text.
-- The first Oracle code in the text decides: an application error
-- (ORA-20000 to ORA-20999) is its own message, without the call stack that
-- follows it; another code gives the message of VORTA.MENSAGEM_ERRO, in which
-- "%s" stands for the object the raw text names in parentheses after the
-- code; without a code or a message, the text itself.
CREATE OR REPLACE FUNCTION "VORTA"."PKG_ERRO.MENSAGEM_ERRO"(raw text) RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  t text := coalesce(raw, '');
  code text := substring(t FROM 'ORA-([0-9]{5})');
  after_code int;  -- where the text after the first code starts
  rest text;
  stack int;
  msg text;
  object text[];
BEGIN
  IF code IS NULL THEN RETURN nullif(t, ''); END IF;
  after_code := strpos(t, 'ORA-' || code) + 9;
  IF code::int BETWEEN 20000 AND 20999 THEN
    rest := substr(t, after_code);
    IF left(rest, 2) = ': ' THEN rest := substr(rest, 3); END IF;
    stack := strpos(rest, 'ORA-');
    IF stack > 1 THEN rest := left(rest, stack - 1); END IF;
    RETURN nullif(erp_trim_space(rest), '');
  END IF;
  SELECT m."MENSAGEM" INTO msg FROM "VORTA"."MENSAGEM_ERRO" m WHERE m."CODIGO_ERRO" = 'ORA-' || code;
  IF coalesce(msg, '') = '' THEN RETURN t; END IF;
  object := regexp_match(substr(t, after_code), '\(([^()]+)\)');
  IF object IS NOT NULL AND strpos(msg, '%s') > 0 THEN msg := replace(msg, '%s', object[1]); END IF;
  RETURN nullif(msg, '');
END $$;

CREATE OR REPLACE FUNCTION "VORTA"."PKG_ERRO.MENSAGEM_ERRO"(raw numeric) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT "VORTA"."PKG_ERRO.MENSAGEM_ERRO"(erp_number_text(raw)) $$;

-- VORTA.PKG_ERRO.MENSAGEM_PKG: the message a package raised, out of the raw
-- text of the error: the text after the first "ORA-20nnn:" (blanks before it
-- skipped) up to the next Oracle code, which may follow on the next line, or
-- up to the end of the text (a final line break aside). A message whose line
-- ends with neither leaves the next "ORA-20nnn:" to be tried; without one
-- that fits, the raw text itself.
CREATE OR REPLACE FUNCTION "VORTA"."PKG_ERRO.MENSAGEM_PKG"(raw text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  t text := coalesce(raw, '');
  n int := length(t);
  blanks constant text := U&'\0009\000A\000B\000C\000D\0020';
  lf constant text := U&'\000A';
  s int := 1;  -- where the search for the next application error starts
  q int;       -- start of the message
  e int;       -- end of the message tried (exclusive)
  f int;
BEGIN
  LOOP
    s := regexp_instr(t, 'ORA-20[0-9]{3}:', s);
    EXIT WHEN s = 0;
    q := s + 10;
    WHILE q <= n AND strpos(blanks, substr(t, q, 1)) > 0 LOOP q := q + 1; END LOOP;
    e := q;
    LOOP
      f := e;
      WHILE f <= n AND strpos(blanks, substr(t, f, 1)) > 0 LOOP f := f + 1; END LOOP;
      IF substr(t, f, 9) ~ '^ORA-[0-9]{5}$' OR e > n OR (e = n AND substr(t, e, 1) = lf) THEN
        RETURN nullif(erp_trim_space(substr(t, q, e - q)), '');
      END IF;
      EXIT WHEN substr(t, e, 1) = lf;
      e := e + 1;
    END LOOP;
    s := s + 1;
  END LOOP;
  RETURN nullif(t, '');
END $$;

CREATE OR REPLACE FUNCTION "VORTA"."PKG_ERRO.MENSAGEM_PKG"(raw numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT "VORTA"."PKG_ERRO.MENSAGEM_PKG"(erp_number_text(raw)) $$;

-- VORTA.SO_NUMERO: the digits of a text; NULL when it has none.
CREATE OR REPLACE FUNCTION "VORTA"."SO_NUMERO"(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT nullif(regexp_replace(t, '[^0-9]+', '', 'g'), '')
$$;

CREATE OR REPLACE FUNCTION "VORTA"."SO_NUMERO"(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT "VORTA"."SO_NUMERO"(erp_number_text(n)) $$;

-- VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS: 1 when other accounts hang from
-- the account, 0 for a postable account (and for NULL).
CREATE OR REPLACE FUNCTION "VORTA_FIS"."PKG_CONTA_CONTABIL.POSSUI_FILHOS"(account numeric) RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  IF account IS NULL THEN RETURN 0; END IF;
  IF EXISTS (SELECT 1 FROM "VORTA_FIS"."CONTA_CONTABIL" c WHERE c."CODIGO_CONTA_PAI" = account) THEN RETURN 1; END IF;
  RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION "VORTA_FIS"."PKG_CONTA_CONTABIL.POSSUI_FILHOS"(account text) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT "VORTA_FIS"."PKG_CONTA_CONTABIL.POSSUI_FILHOS"(erp_text_number(account)) $$;

-- VORTA_PDV.FORMAT_DATE_PDV: a terminal's date-time text to a date. Blanks
-- around it are dropped; an empty text is NULL. Accepted, with exactly these
-- digits: dd/mm/yyyy hh:mi:ss (the hour may have one digit), dd/mm/yyyy hh:mi,
-- dd/mm/yyyy, yyyy-mm-dd hh:mi:ss, yyyy-mm-dd; years 0001 to 9999, hours
-- 0 to 23. Anything else is ORA-01830.
CREATE OR REPLACE FUNCTION "VORTA_PDV"."FORMAT_DATE_PDV"(x text) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  t text := erp_trim_space(x);
  m text[];
  y int; mo int; d int; h int := 0; mi int := 0; sec int := 0;
BEGIN
  IF coalesce(t, '') = '' THEN RETURN NULL; END IF;
  m := regexp_match(t, '^([0-9]{2})/([0-9]{2})/([0-9]{4}) ([0-9]{1,2}):([0-9]{2}):([0-9]{2})$');
  IF m IS NULL THEN m := regexp_match(t, '^([0-9]{2})/([0-9]{2})/([0-9]{4}) ([0-9]{2}):([0-9]{2})()$'); END IF;
  IF m IS NULL THEN m := regexp_match(t, '^([0-9]{2})/([0-9]{2})/([0-9]{4})()()()$'); END IF;
  IF m IS NOT NULL THEN
    d := m[1]::int; mo := m[2]::int; y := m[3]::int;
  ELSE
    m := regexp_match(t, '^([0-9]{4})-([0-9]{2})-([0-9]{2})(?: ([0-9]{2}):([0-9]{2}):([0-9]{2}))?$');
    IF m IS NOT NULL THEN y := m[1]::int; mo := m[2]::int; d := m[3]::int; END IF;
  END IF;
  IF m IS NOT NULL THEN
    h := coalesce(nullif(m[4], '')::int, 0);
    mi := coalesce(nullif(m[5], '')::int, 0);
    sec := coalesce(nullif(m[6], '')::int, 0);
    IF y >= 1 AND mo BETWEEN 1 AND 12 AND h <= 23 AND mi <= 59 AND sec <= 59 AND d >= 1
       AND d <= extract(day FROM make_date(y, mo, 1) + interval '1 month' - interval '1 day') THEN
      RETURN make_timestamp(y, mo, d, h, mi, sec);
    END IF;
  END IF;
  RAISE EXCEPTION '%', 'ORA-01830: date format picture ends before converting entire input string (' || t || ')'
    USING ERRCODE = '22007';
END $$;

CREATE OR REPLACE FUNCTION "VORTA_PDV"."FORMAT_DATE_PDV"(x numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT "VORTA_PDV"."FORMAT_DATE_PDV"(erp_number_text(x)) $$;

-- VORTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO: the next key of the emission-type log,
-- from the sequence of the same name.
CREATE OR REPLACE FUNCTION "VORTA_PDV"."SQ_PDV_LOG_TIPO_EMISSAO"() RETURNS numeric
LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  RETURN nextval('"VORTA_PDV"."SQ_PDV_LOG_TIPO_EMISSAO"');
END $$;
