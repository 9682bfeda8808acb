-- Oracle's value rules on a PostgreSQL server: the functions the engine's
-- statements call on PostgreSQL, named as the embedded engine names its own
-- (ora_*), giving the same answers.
--
-- DATE is timestamp(0) without time zone (whole seconds, no zone); numbers
-- are NUMERIC; texts are text, and a text result that is empty is NULL.
-- Failures raise "ORA-nnnnn: ..." messages, as the engine reports them.
--
-- The calendar words are Portuguese, as the ERP's database writes them.

-- A failure raised from inside a SQL body (which cannot RAISE itself), typed
-- as the value it stands for. `v` must be the value the condition that
-- leads here tests: the planner folds calls whose arguments are all
-- constants, so a constant `v` would fail a statement whatever its rows.
CREATE OR REPLACE FUNCTION ora_raise(msg text, state text, v anyelement) RETURNS anyelement
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE COST 1 AS $$
BEGIN
  RAISE EXCEPTION USING MESSAGE = msg, ERRCODE = state;
END $$;

-- The longest text a function returns in SQL is 4,000 characters: a longer
-- concatenation is ORA-01489. A domain checks it without a second look at
-- the text (the check's right-hand side runs only when the length fails).
CREATE OR REPLACE FUNCTION ora_concat_too_long() RETURNS boolean
LANGUAGE plpgsql VOLATILE PARALLEL SAFE AS $$
BEGIN
  RAISE EXCEPTION 'ORA-01489: result of string concatenation is too long' USING ERRCODE = '22001';
END $$;

DO $$
BEGIN
  CREATE DOMAIN ora_sql_text AS text;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;
ALTER DOMAIN ora_sql_text DROP CONSTRAINT IF EXISTS ora_sql_text_length;
ALTER DOMAIN ora_sql_text ADD CONSTRAINT ora_sql_text_length
  CHECK (VALUE IS NULL OR length(VALUE) <= 4000 OR ora_concat_too_long());

-- Concatenation: `a || b || c` is ora_concat(ora_text(a), ora_text(b),
-- ora_text(c)). NULL parts are skipped; an empty result is NULL. STABLE, as
-- array_to_string is, so that the planner puts the body in the statement.
CREATE OR REPLACE FUNCTION ora_concat(VARIADIC parts text[]) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT nullif(array_to_string(parts, '')::ora_sql_text, '')::text $$;

-- A value as text, as Oracle converts it for `||` and for text functions:
-- '' is NULL; a number as TO_CHAR writes it without a mask (no trailing
-- zeros, no zero before the point: .5, -.25); a date as the session writes
-- it (DD/MM/YYYY); a CHAR with its trailing blanks.
CREATE OR REPLACE FUNCTION ora_text(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT nullif(t, '') $$;

CREATE OR REPLACE FUNCTION ora_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.') $$;

CREATE OR REPLACE FUNCTION ora_text(d timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT to_char(d, 'DD/MM/YYYY') $$;

CREATE OR REPLACE FUNCTION ora_text(c character) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT nullif(textin(bpcharout(c)), '') $$;

-- The same for the calls that name the conversion of numbers.
CREATE OR REPLACE FUNCTION ora_number_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT regexp_replace(trim_scale(n)::text, '^(-?)0\.', '\1.') $$;

-- A number kept to Oracle's 38 significant digits (the float logarithm
-- finds the magnitude; next to a power of ten it may keep one digit more or
-- less, as Oracle's own 38-to-40 do), without trailing zeros.
CREATE OR REPLACE FUNCTION ora_num38(x numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT trim_scale(round(x, 37 - floor(log(least(greatest(abs(x), 1e-130), 1e125)::float8))::int))
$$;

-- TO_NUMBER of a text, and how arithmetic reads a text operand: blanks
-- around the number allowed; anything else that is no number is ORA-01722.
CREATE OR REPLACE FUNCTION ora_to_number(t text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF t IS NULL OR t = '' THEN RETURN NULL; END IF;
  IF t !~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$' THEN
    RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22P02';
  END IF;
  RETURN trim_scale(btrim(t)::numeric);
END $$;

-- Arithmetic: + - * of numbers are exact (0.1 + 0.2 is 0.3); a quotient
-- keeps 38 significant digits.
-- Division is never integer division; division by zero is ORA-01476.
-- The number forms are single SQL expressions the planner puts in the
-- statement. Texts are converted to numbers; a date with a number of days is
-- a date, a date minus a date the days between.
CREATE OR REPLACE FUNCTION ora_add(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a + b $$;

CREATE OR REPLACE FUNCTION ora_sub(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a - b $$;

-- A product is rounded to 38 decimals: the same as 38 significant digits
-- for the products of the ERP's amounts, and one expression with each
-- operand once, so that chains of products stay in the statement too.
CREATE OR REPLACE FUNCTION ora_mul(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT trim_scale(round(a * b, 38)) $$;

-- The dividend is widened to 80 decimals first: PostgreSQL's own quotient
-- stops at 16 significant digits. The quotient's magnitude comes from the
-- operands' (the quotient itself is computed once). NULL / 0 is NULL.
CREATE OR REPLACE FUNCTION ora_div(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN b = 0 AND a IS NOT NULL THEN ora_raise('ORA-01476: divisor is equal to zero', '22012', a + b)
              ELSE trim_scale(round(round(a, 80) / b, 37 - floor(log(least(greatest(abs(a), 1e-130), 1e125)::float8)
                                                             - log(least(greatest(abs(b), 1e-130), 1e125)::float8))::int)) END
$$;

CREATE OR REPLACE FUNCTION ora_neg(a numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT -a $$;

CREATE OR REPLACE FUNCTION ora_neg(a text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT -ora_to_number(a) $$;

CREATE OR REPLACE FUNCTION ora_add(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_to_number(a) + b $$;
CREATE OR REPLACE FUNCTION ora_add(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a + ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ora_add(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_to_number(a) + ora_to_number(b) $$;

CREATE OR REPLACE FUNCTION ora_sub(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_to_number(a) - b $$;
CREATE OR REPLACE FUNCTION ora_sub(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT a - ora_to_number(b) $$;
CREATE OR REPLACE FUNCTION ora_sub(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_to_number(a) - ora_to_number(b) $$;

CREATE OR REPLACE FUNCTION ora_mul(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_mul(ora_to_number(a), b) $$;
CREATE OR REPLACE FUNCTION ora_mul(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_mul(a, ora_to_number(b)) $$;
CREATE OR REPLACE FUNCTION ora_mul(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_mul(ora_to_number(a), ora_to_number(b)) $$;

CREATE OR REPLACE FUNCTION ora_div(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_div(ora_to_number(a), b) $$;
CREATE OR REPLACE FUNCTION ora_div(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_div(a, ora_to_number(b)) $$;
CREATE OR REPLACE FUNCTION ora_div(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_div(ora_to_number(a), ora_to_number(b)) $$;

-- ROUND and TRUNC of numbers: half away from zero, to `places` (may be negative).
-- A NULL number of places gives NULL (STRICT).
CREATE OR REPLACE FUNCTION ora_round(n numeric, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT trim_scale(round(n, greatest(least(trunc(places), 1000), -1000)::int)) $$;

CREATE OR REPLACE FUNCTION ora_trunc(n numeric, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT trim_scale(trunc(n, greatest(least(trunc(places), 1000), -1000)::int)) $$;

-- Date arithmetic: a number of days (a fraction is part of a day), kept to
-- whole seconds; a result outside years 1 to 9999 is ORA-01841. The move is
-- measured in seconds first, so that no move, however far, overflows the
-- server's own calendar.
CREATE OR REPLACE FUNCTION ora_date_add(d timestamp, days numeric) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE secs numeric;
BEGIN
  IF d IS NULL OR days IS NULL THEN RETURN NULL; END IF;
  secs := round(days * 86400);
  -- 0001-01-01 and 10000-01-01 in seconds from 1970
  IF extract(epoch FROM date_trunc('second', d)) + secs NOT BETWEEN -62135596800 AND 253402300799 THEN
    RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0' USING ERRCODE = '22008';
  END IF;
  RETURN date_trunc('second', d) + make_interval(secs => secs::double precision);
END $$;

CREATE OR REPLACE FUNCTION ora_date_out_of_range() RETURNS boolean
LANGUAGE plpgsql VOLATILE PARALLEL SAFE AS $$
BEGIN
  RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0' USING ERRCODE = '22008';
END $$;

-- A date of Oracle's calendar (years 1 to 9999), checked as a value is cast to it.
DO $$
BEGIN
  CREATE DOMAIN ora_sql_date AS timestamp;
EXCEPTION WHEN duplicate_object THEN NULL;
END $$;
ALTER DOMAIN ora_sql_date DROP CONSTRAINT IF EXISTS ora_sql_date_range;
ALTER DOMAIN ora_sql_date ADD CONSTRAINT ora_sql_date_range
  CHECK (VALUE IS NULL OR (VALUE >= timestamp '0001-01-01' AND VALUE < timestamp '10000-01-01') OR ora_date_out_of_range());

-- The difference of two dates in days.
CREATE OR REPLACE FUNCTION ora_date_diff(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_num38(round(extract(epoch FROM date_trunc('second', a) - date_trunc('second', b)), 80) / 86400)
$$;

-- Dates in arithmetic: date + days, days + date, date - days, date - date;
-- a text beside a date is a number of days (ORA-01722 when it holds none).
-- date + date is ORA-00975; a date where a number belongs is ORA-00932.
-- The common moves (back less than 1,700,000 days, which never passes the
-- server's earliest date, or forward less than 4,000,000) are one expression
-- in the statement; the others take ora_date_add.
CREATE OR REPLACE FUNCTION ora_add(d timestamp, days numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN days > -1700000 AND days < 4000000
              THEN (date_trunc('second', d) + make_interval(secs => round(days * 86400)::double precision))::ora_sql_date::timestamp
              ELSE ora_date_add(d, days) END
$$;
CREATE OR REPLACE FUNCTION ora_add(days numeric, d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_add(d, days) $$;
CREATE OR REPLACE FUNCTION ora_add(d timestamp, days text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_date_add(d, ora_to_number(days)) $$;
CREATE OR REPLACE FUNCTION ora_add(days text, d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_date_add(d, ora_to_number(days)) $$;
CREATE OR REPLACE FUNCTION ora_add(a timestamp, b timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_raise('ORA-00975: date + date not allowed', '42804', a) $$;

CREATE OR REPLACE FUNCTION ora_sub(d timestamp, days numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_add(d, -days) $$;
CREATE OR REPLACE FUNCTION ora_sub(d timestamp, days text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_date_add(d, -ora_to_number(days)) $$;
CREATE OR REPLACE FUNCTION ora_sub(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_date_diff(a, b) $$;
CREATE OR REPLACE FUNCTION ora_sub(a numeric, d timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected NUMBER got DATE', '42804', a)
$$;
CREATE OR REPLACE FUNCTION ora_sub(a text, d timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected NUMBER got DATE', '42804', d)::text::numeric
$$;

-- A date is no factor or divisor.
CREATE OR REPLACE FUNCTION ora_mul(d timestamp, n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected NUMBER got DATE', '42804', n)
$$;
CREATE OR REPLACE FUNCTION ora_mul(n numeric, d timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected NUMBER got DATE', '42804', n)
$$;
CREATE OR REPLACE FUNCTION ora_div(d timestamp, n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected NUMBER got DATE', '42804', n)
$$;
CREATE OR REPLACE FUNCTION ora_div(n numeric, d timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected NUMBER got DATE', '42804', n)
$$;
CREATE OR REPLACE FUNCTION ora_neg(d timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected NUMBER got DATE', '42804', 0::numeric)
$$;

-- TO_CHAR of a number with a mask: 9 and 0 digits, G and D (the ERP's '.' and
-- ','), ',' and '.', FM, S, MI and L ("R$"). A value wider than the mask
-- is a row of '#'.
CREATE OR REPLACE FUNCTION ora_to_char(n numeric, mask text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  m text; fm boolean := false; lead_s boolean := false; trail_s boolean := false; trail_mi boolean := false;
  currency boolean := false; dp int; int_mask text; frac_mask text; frac_digits int; r numeric;
  negative boolean; ip text; fp text; int_slots int := 0; first_zero int := -1; body text := '';
  slot int := 0; started boolean := false; c text; digit_index int; lead int; sign text; i int;
BEGIN
  IF n IS NULL THEN RETURN NULL; END IF;
  IF mask IS NULL OR mask = '' THEN RETURN ora_number_text(n); END IF;
  m := upper(mask);
  IF left(m, 2) = 'FM' THEN fm := true; m := substr(m, 3); END IF;
  IF left(m, 1) = 'S' THEN lead_s := true; m := substr(m, 2); END IF;
  IF right(m, 2) = 'MI' THEN trail_mi := true; m := left(m, -2);
  ELSIF right(m, 1) = 'S' THEN trail_s := true; m := left(m, -1); END IF;
  IF left(m, 1) IN ('L', '$') THEN currency := true; m := substr(m, 2); END IF;
  dp := coalesce(nullif(least(nullif(strpos(m, '.'), 0), nullif(strpos(m, 'D'), 0)), 0), 0);
  int_mask := CASE WHEN dp = 0 THEN m ELSE left(m, dp - 1) END;
  frac_mask := CASE WHEN dp = 0 THEN '' ELSE substr(m, dp + 1) END;
  IF int_mask !~ '^[90,G]*$' OR frac_mask !~ '^[90]*$' THEN
    RAISE EXCEPTION 'ORA-01481: invalid number format model' USING ERRCODE = '22023';
  END IF;
  frac_digits := length(frac_mask);
  r := round(abs(n), frac_digits);
  negative := n < 0 AND r <> 0;
  ip := trunc(r)::text;
  fp := CASE WHEN frac_digits = 0 THEN '' ELSE lpad(((r - trunc(r)) * 10 ^ frac_digits)::numeric(1000, 0)::text, frac_digits, '0') END;
  IF ip = '0' THEN ip := ''; END IF;
  int_slots := length(regexp_replace(int_mask, '[^90]', '', 'g'));
  IF length(ip) > int_slots THEN RETURN repeat('#', length(mask) + 1); END IF;
  FOR i IN 1 .. length(int_mask) LOOP
    c := substr(int_mask, i, 1);
    IF c = '0' THEN first_zero := slot; EXIT; END IF;
    IF c = '9' THEN slot := slot + 1; END IF;
  END LOOP;
  slot := 0;
  FOR i IN 1 .. length(int_mask) LOOP
    c := substr(int_mask, i, 1);
    IF c IN (',', 'G') THEN
      body := body || CASE WHEN NOT started THEN ' ' WHEN c = 'G' THEN '.' ELSE ',' END;
      CONTINUE;
    END IF;
    digit_index := slot - (int_slots - length(ip));
    IF digit_index >= 0 THEN body := body || substr(ip, digit_index + 1, 1); started := true;
    ELSIF first_zero >= 0 AND slot >= first_zero THEN body := body || '0'; started := true;
    ELSE body := body || ' ';
    END IF;
    slot := slot + 1;
  END LOOP;
  IF NOT started AND frac_digits = 0 THEN body := left(body, -1) || '0'; END IF;
  IF dp > 0 THEN body := body || CASE WHEN substr(m, dp, 1) = 'D' THEN ',' ELSE '.' END || fp; END IF;
  IF currency THEN body := 'R$' || body; END IF;
  lead := length(body) - length(ltrim(body, ' '));
  sign := CASE WHEN negative THEN '-' WHEN lead_s OR trail_s THEN '+' ELSE ' ' END;
  IF trail_mi THEN body := body || CASE WHEN negative THEN '-' ELSE ' ' END; sign := '';
  ELSIF trail_s THEN body := body || sign; sign := ''; END IF;
  IF sign <> '' THEN body := left(body, lead) || sign || substr(body, lead + 1); END IF;
  IF fm THEN body := btrim(body, ' '); END IF;
  RETURN nullif(body, '');
END $$;

-- A name in the case of the mask word that asked for it ("Month", "MONTH", "month").
CREATE OR REPLACE FUNCTION ora_case_like(word text, name text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE
    WHEN length(word) >= 2 AND substr(word, 1, 1) <> lower(substr(word, 1, 1)) AND substr(word, 2, 1) <> upper(substr(word, 2, 1))
      THEN upper(substr(lower(name), 1, 1)) || substr(lower(name), 2)
    WHEN substr(word, 1, 1) <> upper(substr(word, 1, 1)) THEN lower(name)
    ELSE name END
$$;

-- A whole number with at least `width` digits, unless FM.
CREATE OR REPLACE FUNCTION ora_digits(v int, width int, fm boolean) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN fm OR length(v::text) >= width THEN v::text ELSE lpad(v::text, width, '0') END
$$;

-- TO_CHAR of a date with an Oracle date mask (DD/MM/YYYY without one). FM
-- switches padding off and on again; quoted text and separators are written
-- as they stand; a word the mask does not know is ORA-01821.
CREATE OR REPLACE FUNCTION ora_to_char(d timestamp, mask text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  months constant text[] := ARRAY['JANEIRO','FEVEREIRO','MARÇO','ABRIL','MAIO','JUNHO','JULHO','AGOSTO','SETEMBRO','OUTUBRO','NOVEMBRO','DEZEMBRO'];
  mons constant text[] := ARRAY['JAN','FEV','MAR','ABR','MAI','JUN','JUL','AGO','SET','OUT','NOV','DEZ'];
  days constant text[] := ARRAY['DOMINGO','SEGUNDA-FEIRA','TERÇA-FEIRA','QUARTA-FEIRA','QUINTA-FEIRA','SEXTA-FEIRA','SÁBADO'];
  dys constant text[] := ARRAY['DOM','SEG','TER','QUA','QUI','SEX','SAB'];
  m text; up text; i int := 1; n int; fm boolean := false; o text := ''; e int; k int;
  y int; mo int; dd int; h int; mi int; s int; dow int; doy int; iy int; iw int;
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  m := coalesce(mask, 'DD/MM/YYYY');
  up := upper(m); n := length(m);
  y := extract(year FROM d); mo := extract(month FROM d); dd := extract(day FROM d);
  h := extract(hour FROM d); mi := extract(minute FROM d); s := floor(extract(second FROM d));
  dow := extract(dow FROM d); doy := extract(doy FROM d);
  iy := extract(isoyear FROM d); iw := extract(week FROM d);
  WHILE i <= n LOOP
    IF substr(m, i, 1) = '"' THEN
      e := strpos(substr(m, i + 1), '"');
      IF e = 0 THEN RAISE EXCEPTION 'ORA-01821: date format not recognized' USING ERRCODE = '22007'; END IF;
      o := o || substr(m, i + 1, e - 1); i := i + e + 1;
    ELSIF substr(up, i, 2) = 'FM' THEN fm := NOT fm; i := i + 2;
    ELSIF substr(up, i, 4) IN ('YYYY', 'RRRR') THEN o := o || ora_digits(y, 4, fm); i := i + 4;
    ELSIF substr(up, i, 3) = 'YYY' THEN o := o || ora_digits(y % 1000, 3, fm); i := i + 3;
    ELSIF substr(up, i, 2) IN ('YY', 'RR') THEN o := o || ora_digits(y % 100, 2, fm); i := i + 2;
    ELSIF substr(up, i, 1) = 'Y' THEN o := o || ora_digits(y % 10, 1, fm); i := i + 1;
    ELSIF substr(up, i, 4) = 'IYYY' THEN o := o || ora_digits(iy, 4, fm); i := i + 4;
    ELSIF substr(up, i, 3) = 'IYY' THEN o := o || ora_digits(iy % 1000, 3, fm); i := i + 3;
    ELSIF substr(up, i, 2) = 'IY' THEN o := o || ora_digits(iy % 100, 2, fm); i := i + 2;
    ELSIF substr(up, i, 2) = 'IW' THEN o := o || ora_digits(iw, 2, fm); i := i + 2;
    ELSIF substr(up, i, 1) = 'I' THEN o := o || ora_digits(iy % 10, 1, fm); i := i + 1;
    ELSIF substr(up, i, 2) = 'FF' AND substr(up, i + 2, 1) BETWEEN '1' AND '9' THEN
      o := o || repeat('0', substr(up, i + 2, 1)::int); i := i + 3;  -- values hold whole seconds
    ELSIF substr(up, i, 2) = 'FF' THEN o := o || '000000'; i := i + 2;
    ELSIF substr(up, i, 5) = 'MONTH' THEN
      o := o || ora_case_like(substr(m, i, 5), CASE WHEN fm THEN months[mo] ELSE rpad(months[mo], 9) END); i := i + 5;
    ELSIF substr(up, i, 3) = 'MON' THEN o := o || ora_case_like(substr(m, i, 3), mons[mo]); i := i + 3;
    ELSIF substr(up, i, 2) = 'MM' THEN o := o || ora_digits(mo, 2, fm); i := i + 2;
    ELSIF substr(up, i, 2) = 'MI' THEN o := o || ora_digits(mi, 2, fm); i := i + 2;
    ELSIF substr(up, i, 3) = 'DDD' THEN o := o || ora_digits(doy, 3, fm); i := i + 3;
    ELSIF substr(up, i, 3) = 'DAY' THEN
      o := o || ora_case_like(substr(m, i, 3), CASE WHEN fm THEN days[dow + 1] ELSE rpad(days[dow + 1], 13) END); i := i + 3;
    ELSIF substr(up, i, 2) = 'DY' THEN o := o || ora_case_like(substr(m, i, 2), dys[dow + 1]); i := i + 2;
    ELSIF substr(up, i, 2) = 'DD' THEN o := o || ora_digits(dd, 2, fm); i := i + 2;
    ELSIF substr(up, i, 1) = 'D' THEN o := o || (dow + 1)::text; i := i + 1;
    ELSIF substr(up, i, 4) = 'HH24' THEN o := o || ora_digits(h, 2, fm); i := i + 4;
    ELSIF substr(up, i, 4) = 'HH12' THEN o := o || ora_digits(CASE WHEN h % 12 = 0 THEN 12 ELSE h % 12 END, 2, fm); i := i + 4;
    ELSIF substr(up, i, 2) = 'HH' THEN o := o || ora_digits(CASE WHEN h % 12 = 0 THEN 12 ELSE h % 12 END, 2, fm); i := i + 2;
    ELSIF substr(up, i, 2) = 'SS' THEN o := o || ora_digits(s, 2, fm); i := i + 2;
    ELSIF substr(up, i, 2) IN ('AM', 'PM') THEN o := o || CASE WHEN h < 12 THEN 'AM' ELSE 'PM' END; i := i + 2;
    ELSIF substr(up, i, 1) = 'Q' THEN o := o || ((mo - 1) / 3 + 1)::text; i := i + 1;
    ELSIF substr(up, i, 2) = 'WW' THEN o := o || ora_digits((doy - 1) / 7 + 1, 2, fm); i := i + 2;
    ELSIF substr(m, i, 1) ~ '^[[:alnum:]]$' THEN
      RAISE EXCEPTION 'ORA-01821: date format not recognized' USING ERRCODE = '22007';
    ELSE o := o || substr(m, i, 1); i := i + 1;
    END IF;
  END LOOP;
  RETURN nullif(o, '');
END $$;

-- A two-digit year: YY in this century; RR in the century that puts it
-- nearest to this year.
CREATE OR REPLACE FUNCTION ora_full_year(two int, rr boolean) RETURNS int
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  year int := extract(year FROM localtimestamp); century int := year / 100 * 100; now int := year % 100;
BEGIN
  IF NOT rr THEN RETURN century + two; END IF;
  IF now < 50 THEN RETURN CASE WHEN two < 50 THEN century + two ELSE century - 100 + two END; END IF;
  RETURN CASE WHEN two < 50 THEN century + 100 + two ELSE century + two END;
END $$;

-- TO_DATE with an Oracle mask: a separator in the mask matches any run of
-- punctuation or blanks, numbers may be shorter than their word, month
-- names in full or abbreviated; text that does not match is ORA-01861,
-- words that cannot be read (Q, WW, IW...) ORA-01820.
CREATE OR REPLACE FUNCTION ora_to_date(t text, mask text) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
  months constant text[] := ARRAY['JANEIRO','FEVEREIRO','MARÇO','ABRIL','MAIO','JUNHO','JULHO','AGOSTO','SETEMBRO','OUTUBRO','NOVEMBRO','DEZEMBRO'];
  mons constant text[] := ARRAY['JAN','FEV','MAR','ABR','MAI','JUN','JUL','AGO','SET','OUT','NOV','DEZ'];
  up text; txt text; i int := 1; ti int := 1; n int; tn int;
  y int := -1; mo int := 1; dd int := 1; h int := 0; mi int := 0; s int := 0; doy int := 0;
  pm boolean := false; ampm boolean := false; e int; k int; q text; st int; ok boolean; rest text;
  maxd int; v int; word text; day date;
  nomatch constant text := 'ORA-01861: literal does not match format string';
BEGIN
  IF t IS NULL OR t = '' THEN RETURN NULL; END IF;
  IF mask IS NULL OR mask = '' THEN RETURN ora_to_date(t); END IF;
  up := upper(mask); n := length(up);
  txt := btrim(t, E' \t\r\n'); tn := length(txt);
  WHILE i <= n LOOP
    word := NULL; maxd := 0;
    IF substr(up, i, 2) IN ('FM', 'FX') THEN i := i + 2; CONTINUE; END IF;
    IF substr(up, i, 4) IN ('YYYY', 'RRRR') THEN word := 'Y4'; maxd := 4; i := i + 4;
    ELSIF substr(up, i, 2) IN ('YY', 'RR') THEN word := substr(up, i, 2); maxd := 4; i := i + 2;
    ELSIF substr(up, i, 5) = 'MONTH' THEN word := 'MON'; i := i + 5;
    ELSIF substr(up, i, 3) = 'MON' THEN word := 'MON'; i := i + 3;
    ELSIF substr(up, i, 2) = 'MM' THEN word := 'MM'; maxd := 2; i := i + 2;
    ELSIF substr(up, i, 2) = 'MI' THEN word := 'MI'; maxd := 2; i := i + 2;
    ELSIF substr(up, i, 3) = 'DDD' THEN word := 'DDD'; maxd := 3; i := i + 3;
    ELSIF substr(up, i, 2) = 'DD' THEN word := 'DD'; maxd := 2; i := i + 2;
    ELSIF substr(up, i, 4) IN ('HH24', 'HH12') THEN word := 'HH'; maxd := 2; i := i + 4;
    ELSIF substr(up, i, 2) = 'FF' THEN
      word := 'FF';
      IF substr(up, i + 2, 1) BETWEEN '1' AND '9' THEN maxd := substr(up, i + 2, 1)::int; i := i + 3;
      ELSE maxd := 9; i := i + 2; END IF;
    ELSIF substr(up, i, 2) IN ('IW', 'WW') OR substr(up, i, 1) IN ('Q', 'I', 'W') THEN
      RAISE EXCEPTION 'ORA-01820: format code cannot appear in date input format' USING ERRCODE = '22007';
    ELSIF substr(up, i, 2) = 'HH' THEN word := 'HH'; maxd := 2; i := i + 2;
    ELSIF substr(up, i, 2) = 'SS' THEN word := 'SS'; maxd := 2; i := i + 2;
    ELSIF substr(up, i, 2) IN ('AM', 'PM') THEN word := 'AM'; i := i + 2;
    ELSIF substr(up, i, 1) = '"' THEN
      e := strpos(substr(mask, i + 1), '"');
      IF e = 0 THEN RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007'; END IF;
      q := substr(mask, i + 1, e - 1); i := i + e + 1;
      IF upper(substr(txt, ti, length(q))) <> upper(q) THEN RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007'; END IF;
      ti := ti + length(q);
      CONTINUE;
    ELSIF substr(up, i, 1) ~ '^[[:alnum:]]$' THEN
      RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007';
    ELSE
      -- a separator: any run of punctuation or blanks
      WHILE ti <= tn AND substr(txt, ti, 1) !~ '^[[:alnum:]]$' LOOP ti := ti + 1; END LOOP;
      i := i + 1;
      CONTINUE;
    END IF;

    IF word = 'MON' THEN
      ok := false; rest := upper(substr(txt, ti));
      FOR k IN 1 .. 12 LOOP
        IF left(rest, length(months[k])) = months[k] THEN mo := k; ti := ti + length(months[k]); ok := true; EXIT; END IF;
        IF left(rest, length(mons[k])) = mons[k] THEN mo := k; ti := ti + length(mons[k]); ok := true; EXIT; END IF;
      END LOOP;
      IF NOT ok THEN RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007'; END IF;
    ELSIF word = 'AM' THEN
      ampm := true;
      IF upper(substr(txt, ti, 2)) = 'PM' THEN pm := true;
      ELSIF upper(substr(txt, ti, 2)) <> 'AM' THEN RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007'; END IF;
      ti := ti + 2;
    ELSIF word = 'FF' THEN
      st := ti;  -- read and left out: values hold whole seconds
      WHILE ti <= tn AND ti - st < maxd AND substr(txt, ti, 1) BETWEEN '0' AND '9' LOOP ti := ti + 1; END LOOP;
    ELSE
      WHILE ti <= tn AND substr(txt, ti, 1) = ' ' LOOP ti := ti + 1; END LOOP;
      st := ti; v := 0;
      WHILE ti <= tn AND ti - st < maxd AND substr(txt, ti, 1) BETWEEN '0' AND '9' LOOP
        v := v * 10 + substr(txt, ti, 1)::int; ti := ti + 1;
      END LOOP;
      IF ti = st THEN RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007'; END IF;
      CASE word
        WHEN 'Y4' THEN y := v;
        WHEN 'YY', 'RR' THEN y := CASE WHEN ti - st <= 2 THEN ora_full_year(v, word = 'RR') ELSE v END;
        WHEN 'MM' THEN mo := v;
        WHEN 'MI' THEN mi := v;
        WHEN 'DDD' THEN doy := v; IF v < 1 THEN RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007'; END IF;
        WHEN 'DD' THEN dd := v;
        WHEN 'HH' THEN h := v;
        WHEN 'SS' THEN s := v;
      END CASE;
    END IF;
  END LOOP;
  WHILE ti <= tn AND substr(txt, ti, 1) ~ '^\s$' LOOP ti := ti + 1; END LOOP;
  IF ti <= tn THEN RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007'; END IF;
  IF ampm THEN
    IF h < 1 OR h > 12 THEN RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007'; END IF;
    h := h % 12 + CASE WHEN pm THEN 12 ELSE 0 END;
  END IF;
  IF y < 0 THEN y := extract(year FROM localtimestamp); END IF;
  IF y < 1 OR y > 9999 OR mo < 1 OR mo > 12 OR dd < 1 OR h > 23 OR mi > 59 OR s > 59
     OR dd > extract(day FROM (make_date(y, mo, 1) + interval '1 month' - interval '1 day')) THEN
    RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007';
  END IF;
  day := make_date(y, mo, dd);
  IF doy > 0 THEN
    IF doy > extract(doy FROM make_date(y, 12, 31)) THEN RAISE EXCEPTION '%', nomatch USING ERRCODE = '22007'; END IF;
    day := make_date(y, 1, 1) + (doy - 1);
  END IF;
  RETURN day + make_time(h, mi, s);
END $$;

-- TO_DATE without a mask: the session's DD/MM/YYYY with an optional time,
-- or the ISO form YYYY-MM-DD.
CREATE OR REPLACE FUNCTION ora_to_date(t text) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
  IF t IS NULL OR t = '' THEN RETURN NULL; END IF;
  IF t ~ '^\s*\d{4}-\d{1,2}-\d{1,2}' THEN
    IF t ~ '^\s*\d{4}-\d{1,2}-\d{1,2}\s+\d' THEN
      IF t ~ ':\d+:\d+\s*$' THEN RETURN ora_to_date(t, 'YYYY-MM-DD HH24:MI:SS'); END IF;
      RETURN ora_to_date(t, 'YYYY-MM-DD HH24:MI');
    END IF;
    RETURN ora_to_date(t, 'YYYY-MM-DD');
  END IF;
  IF t ~ ':\d+:\d+\s*$' THEN RETURN ora_to_date(t, 'DD/MM/YYYY HH24:MI:SS'); END IF;
  IF t ~ ':\d+\s*$' THEN RETURN ora_to_date(t, 'DD/MM/YYYY HH24:MI'); END IF;
  RETURN ora_to_date(t, 'DD/MM/YYYY');
END $$;

-- TO_DATE of a date: the date itself (a fraction of a second left out).
CREATE OR REPLACE FUNCTION ora_to_date(d timestamp, mask text DEFAULT NULL) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT date_trunc('second', d) $$;

-- The unit of TRUNC and ROUND of a date, by its format word.
CREATE OR REPLACE FUNCTION ora_date_unit(fmt text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE f text := upper(coalesce(fmt, ''));
BEGIN
  IF f IN ('', 'DD', 'DDD', 'J') THEN RETURN 'day'; END IF;
  IF f IN ('YYYY', 'SYYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN RETURN 'year'; END IF;
  IF f IN ('IYYY', 'IYY', 'IY', 'I') THEN RETURN 'isoyear'; END IF;
  IF f = 'Q' THEN RETURN 'quarter'; END IF;
  IF f IN ('MONTH', 'MON', 'MM', 'RM') THEN RETURN 'month'; END IF;
  IF f = 'WW' THEN RETURN 'week'; END IF;
  IF f = 'IW' THEN RETURN 'isoweek'; END IF;
  IF f = 'W' THEN RETURN 'monthweek'; END IF;
  IF f IN ('DAY', 'DY', 'D') THEN RETURN 'weekstart'; END IF;  -- from Sunday, as D counts
  IF f IN ('HH', 'HH12', 'HH24') THEN RETURN 'hour'; END IF;
  IF f = 'MI' THEN RETURN 'minute'; END IF;
  RAISE EXCEPTION 'ORA-01899: bad precision specifier' USING ERRCODE = '22023';
END $$;

-- The Monday that starts ISO year y (its week 1 holds January 4).
CREATE OR REPLACE FUNCTION ora_iso_year_start(y int) RETURNS date
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT make_date(y, 1, 4) - ((extract(dow FROM make_date(y, 1, 4))::int + 6) % 7)
$$;

-- The start of the unit that holds the date, for every unit TRUNC takes.
CREATE OR REPLACE FUNCTION ora_trunc_unit(d timestamp, fmt text) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  u text := ora_date_unit(fmt); day date; y int; mo int; dd int; dow int; st date;
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  day := d::date; y := extract(year FROM day); mo := extract(month FROM day); dd := extract(day FROM day);
  dow := extract(dow FROM day);
  CASE u
    WHEN 'day' THEN RETURN day;
    WHEN 'year' THEN RETURN make_date(y, 1, 1);
    WHEN 'isoyear' THEN
      st := CASE WHEN y < 9999 THEN ora_iso_year_start(y + 1) END;
      IF st IS NULL OR st > day THEN st := ora_iso_year_start(y); END IF;
      IF st > day THEN st := ora_iso_year_start(y - 1); END IF;
      RETURN st;
    WHEN 'quarter' THEN RETURN make_date(y, (mo - 1) / 3 * 3 + 1, 1);
    WHEN 'month' THEN RETURN make_date(y, mo, 1);
    WHEN 'week' THEN RETURN day - ((day - make_date(y, 1, 1)) % 7);
    WHEN 'isoweek' THEN RETURN day - ((dow + 6) % 7);
    WHEN 'monthweek' THEN RETURN day - ((dd - 1) % 7);
    WHEN 'weekstart' THEN RETURN day - dow;
    WHEN 'hour' THEN RETURN date_trunc('hour', d);
    WHEN 'minute' THEN RETURN date_trunc('minute', d);
  END CASE;
END $$;

-- TRUNC(date, unit): the start of the unit that holds the date. The day
-- (no unit, the usual call) is one expression the server writes into the
-- statement in place of the call: a report filtering a million rows on
-- TRUNC(column) pays no function call per row (the sales analysis over a
-- million coupons: 0.6 s instead of 2.6 s); other units go through ora_trunc_unit.
CREATE OR REPLACE FUNCTION ora_trunc(d timestamp, fmt text DEFAULT NULL) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN fmt IS NULL OR upper(fmt) IN ('', 'DD', 'DDD', 'J') THEN date_trunc('day', d)::timestamp(0)
              ELSE ora_trunc_unit(d, fmt) END
$$;

-- TRUNC(column) BETWEEN a AND b, written by the engine as a range on the
-- column itself so that an index on the column serves it:
-- column >= ora_day_from(a) AND column < ora_day_after(b).
-- The first midnight at or after a date; the midnight after its day.
CREATE OR REPLACE FUNCTION ora_day_from(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN d = date_trunc('day', d) THEN d ELSE date_trunc('day', d) + interval '1 day' END
$$;
CREATE OR REPLACE FUNCTION ora_day_after(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT date_trunc('day', d) + interval '1 day' $$;

-- ROUND(date, unit): the start of the unit, or of the next one from where
-- Oracle rounds up: July 1 for a year, the 16th of a quarter's second month,
-- the 16th of a month; half-way for weeks, days, hours and minutes.
CREATE OR REPLACE FUNCTION ora_round(d timestamp, fmt text DEFAULT NULL) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  u text := ora_date_unit(fmt); st timestamp; nx timestamp; y int; mo int; dd int; first int; len interval;
  out_of_range constant text := 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  d := date_trunc('second', d);
  st := ora_trunc(d, fmt);
  y := extract(year FROM d); mo := extract(month FROM d); dd := extract(day FROM d);
  IF u = 'year' THEN
    IF mo < 7 THEN RETURN st; END IF;
    IF y >= 9999 THEN RAISE EXCEPTION '%', out_of_range USING ERRCODE = '22008'; END IF;
    RETURN make_date(y + 1, 1, 1);
  ELSIF u = 'isoyear' THEN
    IF mo < 7 THEN RETURN st; END IF;
    IF y >= 9999 THEN RAISE EXCEPTION '%', out_of_range USING ERRCODE = '22008'; END IF;
    RETURN greatest(st, ora_iso_year_start(y + 1));
  ELSIF u = 'quarter' THEN
    first := (mo - 1) / 3 * 3 + 1;
    IF mo = first + 2 OR (mo = first + 1 AND dd >= 16) THEN
      IF first = 10 AND y >= 9999 THEN RAISE EXCEPTION '%', out_of_range USING ERRCODE = '22008'; END IF;
      RETURN CASE WHEN first = 10 THEN make_date(y + 1, 1, 1) ELSE make_date(y, first + 3, 1) END;
    END IF;
    RETURN st;
  ELSIF u = 'month' THEN
    IF dd < 16 THEN RETURN st; END IF;
    IF mo = 12 AND y >= 9999 THEN RAISE EXCEPTION '%', out_of_range USING ERRCODE = '22008'; END IF;
    RETURN CASE WHEN mo = 12 THEN make_date(y + 1, 1, 1) ELSE make_date(y, mo + 1, 1) END;
  END IF;
  len := CASE u WHEN 'hour' THEN interval '1 hour' WHEN 'minute' THEN interval '1 minute'
                WHEN 'day' THEN interval '1 day' ELSE interval '7 days' END;
  nx := st + len;
  IF u = 'monthweek' THEN
    -- the month's last week is short: the next one starts on the 1st
    nx := least(nx, date_trunc('month', d) + interval '1 month');
  ELSIF u = 'week' THEN
    nx := least(nx, date_trunc('year', d) + interval '1 year');
  END IF;
  IF (d - st) * 2 >= nx - st THEN
    IF nx >= timestamp '10000-01-01' THEN RAISE EXCEPTION '%', out_of_range USING ERRCODE = '22008'; END IF;
    RETURN nx;
  END IF;
  RETURN st;
END $$;

-- ADD_MONTHS: the same day n months on; the last day of a month stays the
-- last day, a day the new month lacks becomes its last.
CREATE OR REPLACE FUNCTION ora_add_months(d timestamp, n numeric) RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  y int; mo int; dd int; total bigint; ny bigint; nm int; last_day boolean; nd int; dim int;
BEGIN
  IF d IS NULL OR n IS NULL THEN RETURN NULL; END IF;
  d := date_trunc('second', d);
  y := extract(year FROM d); mo := extract(month FROM d); dd := extract(day FROM d);
  last_day := dd = extract(day FROM date_trunc('month', d) + interval '1 month' - interval '1 day');
  total := y::bigint * 12 + (mo - 1) + greatest(least(trunc(n), 200000), -200000)::bigint;
  ny := floor(total / 12.0);
  IF ny < 1 OR ny > 9999 THEN
    RAISE EXCEPTION 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0' USING ERRCODE = '22008';
  END IF;
  nm := (total - ny * 12)::int + 1;
  dim := extract(day FROM make_date(ny::int, nm, 1) + interval '1 month' - interval '1 day');
  nd := CASE WHEN last_day THEN dim ELSE least(dd, dim) END;
  RETURN make_date(ny::int, nm, nd) + (d - date_trunc('day', d));
END $$;

-- LAST_DAY: the last day of the date's month, at the same time of day.
CREATE OR REPLACE FUNCTION ora_last_day(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT date_trunc('month', d) + interval '1 month' - interval '1 day' + (d - date_trunc('day', d))
$$;

-- MONTHS_BETWEEN: whole months when the days match or both are the last of
-- their months; otherwise the difference of days (with time) over 31.
CREATE OR REPLACE FUNCTION ora_months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
  y1 int; m1 int; d1 int; y2 int; m2 int; d2 int; months numeric; both_last boolean;
BEGIN
  IF a IS NULL OR b IS NULL THEN RETURN NULL; END IF;
  a := date_trunc('second', a); b := date_trunc('second', b);
  y1 := extract(year FROM a); m1 := extract(month FROM a); d1 := extract(day FROM a);
  y2 := extract(year FROM b); m2 := extract(month FROM b); d2 := extract(day FROM b);
  months := (y1 - y2) * 12 + (m1 - m2);
  both_last := ora_last_day(a)::date = a::date AND ora_last_day(b)::date = b::date;
  IF d1 <> d2 AND NOT both_last THEN
    months := months + ((d1 - d2) + extract(epoch FROM (a - date_trunc('day', a)) - (b - date_trunc('day', b))) / 86400) / 31;
  END IF;
  RETURN trim_scale(months);
END $$;

-- Texts: positions count characters; '' is NULL, in the arguments as in the
-- results.

CREATE OR REPLACE FUNCTION ora_length(t text) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT length(nullif(t, '')) $$;

-- Case by Unicode's rules, whatever collation the text carries: the ERP's
-- columns compare by character codes (collation "C"), which would change
-- the case of ASCII letters only.
CREATE OR REPLACE FUNCTION ora_upper(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT nullif(upper(t COLLATE "und-x-icu"), '') $$;

CREATE OR REPLACE FUNCTION ora_lower(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT nullif(lower(t COLLATE "und-x-icu"), '') $$;

-- A position or a length as a whole number, bounded beyond any text.
CREATE OR REPLACE FUNCTION ora_position(n numeric) RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT greatest(least(trunc(n), 9007199254740992), -9007199254740992)::bigint $$;

-- SUBSTR: position 0 is 1, a negative one counts from the end; beyond the
-- text, or a length below 1, is NULL.
CREATE OR REPLACE FUNCTION ora_substr(s text, start numeric, len numeric) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE size bigint := length(s); st bigint := ora_position(start); l bigint := ora_position(len);
BEGIN
  IF st = 0 THEN st := 1; END IF;
  IF st < 0 THEN st := size + st + 1; END IF;
  IF st < 1 OR st > size OR l < 1 THEN RETURN NULL; END IF;
  RETURN substr(s, st::int, least(l, size - st + 1)::int);
END $$;

CREATE OR REPLACE FUNCTION ora_substr(s text, start numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT ora_substr(s, start, length(s)) $$;

-- INSTR: the position of the n-th occurrence from a start (from the end when
-- negative); 0 when there is none; an occurrence below 1 is ORA-01428.
CREATE OR REPLACE FUNCTION ora_instr(s text, sub text, pos numeric DEFAULT 1, occ numeric DEFAULT 1) RETURNS int
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
DECLARE
  size bigint := length(s); p bigint := ora_position(pos); o bigint := ora_position(occ);
  sl int := length(sub); fr bigint; found bigint := 0; f int; k bigint;
BEGIN
  IF s = '' OR sub = '' THEN RETURN NULL; END IF;
  IF o < 1 THEN RAISE EXCEPTION 'ORA-01428: argument ''%'' is out of range', occ USING ERRCODE = '22003'; END IF;
  IF p = 0 OR p > size OR -p > size THEN RETURN 0; END IF;
  IF p > 0 THEN
    fr := p;
    FOR i IN 1 .. o LOOP
      f := strpos(substr(s, fr::int), sub);
      IF f = 0 THEN RETURN 0; END IF;
      found := fr + f - 1; fr := found + 1;
    END LOOP;
    RETURN found;
  END IF;
  fr := size + p + 1;  -- the last place an occurrence may start
  FOR i IN 1 .. o LOOP
    found := 0;
    k := fr;
    WHILE k >= 1 LOOP
      IF substr(s, k::int, sl) = sub THEN found := k; EXIT; END IF;
      k := k - 1;
    END LOOP;
    IF found = 0 THEN RETURN 0; END IF;
    fr := found - 1;
  END LOOP;
  RETURN found;
END $$;

-- TRIM, LTRIM, RTRIM of a set of characters (a blank without one).
CREATE OR REPLACE FUNCTION ora_trim(s text, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CASE WHEN chars = '' THEN NULL ELSE nullif(btrim(s, chars), '') END $$;

CREATE OR REPLACE FUNCTION ora_ltrim(s text, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CASE WHEN chars = '' THEN NULL ELSE nullif(ltrim(s, chars), '') END $$;

CREATE OR REPLACE FUNCTION ora_rtrim(s text, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT CASE WHEN chars = '' THEN NULL ELSE nullif(rtrim(s, chars), '') END $$;

-- LPAD and RPAD: to a length (cut when the text is longer), at most the
-- 4,000 characters a function returns; a length below 1 is NULL.
CREATE OR REPLACE FUNCTION ora_pad(s text, len numeric, pad text, on_left boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE l int;
BEGIN
  IF s IS NULL OR s = '' OR len IS NULL OR pad IS NULL OR pad = '' THEN RETURN NULL; END IF;
  l := greatest(least(trunc(len), 4000), 0)::int;
  IF l < 1 THEN RETURN NULL; END IF;
  IF length(s) >= l THEN RETURN left(s, l); END IF;
  RETURN CASE WHEN on_left THEN lpad(s, l, pad) ELSE rpad(s, l, pad) END;
END $$;

CREATE OR REPLACE FUNCTION ora_lpad(s text, len numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(s, len, pad, true) $$;

CREATE OR REPLACE FUNCTION ora_rpad(s text, len numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(s, len, pad, false) $$;

-- REPLACE: NULL (or '') to replace leaves the text; no replacement removes.
CREATE OR REPLACE FUNCTION ora_replace(s text, old text, new text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN nullif(old, '') IS NULL THEN nullif(s, '') ELSE nullif(replace(s, old, coalesce(new, '')), '') END
$$;

-- TRANSLATE: characters without a counterpart are removed.
CREATE OR REPLACE FUNCTION ora_translate(s text, from_chars text, to_chars text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
  SELECT CASE WHEN from_chars = '' OR to_chars = '' THEN NULL ELSE nullif(translate(s, from_chars, to_chars), '') END
$$;

-- GREATEST and LEAST: NULL when any argument is NULL (PostgreSQL's own skip NULLs).
CREATE OR REPLACE FUNCTION ora_greatest(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL ELSE (SELECT max(x) FROM unnest(v) x) END
$$;

CREATE OR REPLACE FUNCTION ora_least(VARIADIC v anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN array_position(v, NULL) IS NOT NULL THEN NULL ELSE (SELECT min(x) FROM unnest(v) x) END
$$;

-- MOD: the sign of the dividend; MOD(a, 0) is a.
CREATE OR REPLACE FUNCTION ora_mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT trim_scale(CASE WHEN b = 0 THEN a ELSE mod(a, b) END) $$;

-- TO_NUMBER of a number: the number.
CREATE OR REPLACE FUNCTION ora_to_number(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$;

-- INITCAP: each run of letters and digits capitalised, the rest in lower case.
CREATE OR REPLACE FUNCTION ora_initcap(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT nullif(initcap(t COLLATE "und-x-icu"), '') $$;

-- ASCII: the code of the first character.
CREATE OR REPLACE FUNCTION ora_ascii(t text) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ascii(nullif(t, '')) $$;

-- EXTRACT(unit FROM date): YEAR, MONTH, DAY, HOUR, MINUTE, SECOND (whole).
CREATE OR REPLACE FUNCTION ora_extract(unit text, d timestamp) RETURNS int
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  CASE upper(unit)
    WHEN 'YEAR' THEN RETURN extract(year FROM d);
    WHEN 'MONTH' THEN RETURN extract(month FROM d);
    WHEN 'DAY' THEN RETURN extract(day FROM d);
    WHEN 'HOUR' THEN RETURN extract(hour FROM d);
    WHEN 'MINUTE' THEN RETURN extract(minute FROM d);
    WHEN 'SECOND' THEN RETURN floor(extract(second FROM d));
    ELSE RAISE EXCEPTION 'ORA-00907: missing right parenthesis' USING ERRCODE = '42601';
  END CASE;
END $$;

-- SYSDATE: one instant for the whole statement, in the session's time zone,
-- to the second.
CREATE OR REPLACE FUNCTION ora_sysdate() RETURNS timestamp(0)
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT date_trunc('second', statement_timestamp()::timestamp) $$;

-- TO_CHAR of a text: the text itself without a mask; with one, the number
-- the text holds (ORA-01722 when it holds none).
CREATE OR REPLACE FUNCTION ora_to_char(t text, mask text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN nullif(mask, '') IS NULL THEN nullif(t, '') ELSE ora_to_char(ora_to_number(t), mask) END
$$;

-- FLOOR, CEIL, ABS, SIGN of numbers, or of texts that hold them.
CREATE OR REPLACE FUNCTION ora_floor(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT floor(n) $$;
CREATE OR REPLACE FUNCTION ora_floor(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT floor(ora_to_number(t)) $$;

CREATE OR REPLACE FUNCTION ora_ceil(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ceil(n) $$;
CREATE OR REPLACE FUNCTION ora_ceil(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ceil(ora_to_number(t)) $$;

CREATE OR REPLACE FUNCTION ora_abs(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT abs(n) $$;
CREATE OR REPLACE FUNCTION ora_abs(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT abs(ora_to_number(t)) $$;

CREATE OR REPLACE FUNCTION ora_sign(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT sign(n) $$;
CREATE OR REPLACE FUNCTION ora_sign(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT sign(ora_to_number(t)) $$;

-- POWER: to 38 significant digits (PostgreSQL's own stops at 16). A negative
-- base with a fractional exponent, or zero to a negative one, has no number
-- for an answer, and neither has a result past Oracle's largest (1E126):
-- ORA-01426.
CREATE OR REPLACE FUNCTION ora_power(a numeric, b numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE r numeric;
BEGIN
  IF a IS NULL OR b IS NULL THEN RETURN NULL; END IF;
  IF (a < 0 AND b <> trunc(b)) OR (a = 0 AND b < 0) OR (abs(a) > 1 AND b * log(abs(a)) >= 126) THEN
    RAISE EXCEPTION 'ORA-01426: numeric overflow' USING ERRCODE = '22003';
  END IF;
  -- far below Oracle's smallest number (1E-130) the answer is 0
  IF a <> 0 AND abs(a) <> 1 AND b * log(abs(a)) < -140 THEN RETURN 0; END IF;
  r := power(round(a, 40), b);
  RETURN ora_num38(r);
END $$;
CREATE OR REPLACE FUNCTION ora_power(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_power(ora_to_number(a), b) $$;
CREATE OR REPLACE FUNCTION ora_power(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_power(a, ora_to_number(b)) $$;
CREATE OR REPLACE FUNCTION ora_power(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_power(ora_to_number(a), ora_to_number(b)) $$;

-- SQRT: to 38 significant digits; of a negative number ORA-01428.
CREATE OR REPLACE FUNCTION ora_sqrt(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN n < 0 THEN ora_raise('ORA-01428: argument is out of range', '22003', n) ELSE ora_num38(sqrt(round(n, 40))) END
$$;
CREATE OR REPLACE FUNCTION ora_sqrt(t text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_sqrt(ora_to_number(t)) $$;

-- ROUND and TRUNC of a text: of the number it holds (ORA-01722 when none),
-- as Oracle converts it; the places may be a text too.
CREATE OR REPLACE FUNCTION ora_round(t text, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_round(ora_to_number(t), places) $$;
CREATE OR REPLACE FUNCTION ora_round(t text, places text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_round(ora_to_number(t), ora_to_number(places)) $$;
CREATE OR REPLACE FUNCTION ora_trunc(t text, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_trunc(ora_to_number(t), places) $$;
CREATE OR REPLACE FUNCTION ora_trunc(t text, places text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_trunc(ora_to_number(t), ora_to_number(places)) $$;

-- CHR: the character of a code (its fraction left out), as the engine reads
-- codes: Unicode, within 16 bits. Out of 0 .. 4294967295 is ORA-01428.
-- PostgreSQL's texts cannot hold the character 0 nor half of a surrogate
-- pair: those codes fail with the server's own error.
CREATE OR REPLACE FUNCTION ora_chr(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN trunc(n) < 0 OR trunc(n) > 4294967295 THEN ora_raise('ORA-01428: argument is out of range', '22003', n)::text
              ELSE chr((trunc(n)::bigint % 65536)::int) END
$$;
CREATE OR REPLACE FUNCTION ora_chr(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_chr(ora_to_number(t)) $$;

-- A regular expression that PostgreSQL can read, or ORA-12725. A constant
-- pattern is checked once, when the statement is planned.
CREATE OR REPLACE FUNCTION ora_regexp_checked(p text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
BEGIN
  PERFORM '' ~ p;
  RETURN p;
EXCEPTION WHEN invalid_regular_expression THEN
  RAISE EXCEPTION 'ORA-12725: unmatched parentheses in regular expression' USING ERRCODE = '2201B';
END $$;

-- REGEXP_LIKE: a condition (NULL when the text or the pattern is NULL); an
-- 'i' among the flags ignores case.
CREATE OR REPLACE FUNCTION ora_regexp_like(s text, p text, flags text DEFAULT NULL) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN strpos(coalesce(flags, ''), 'i') > 0 THEN nullif(s, '') ~* ora_regexp_checked(nullif(p, ''))
              ELSE nullif(s, '') ~ ora_regexp_checked(nullif(p, '')) END
$$;
CREATE OR REPLACE FUNCTION ora_regexp_like(n numeric, p text, flags text DEFAULT NULL) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_regexp_like(ora_text(n), p, flags) $$;

-- The replacement of REGEXP_REPLACE as the engine reads it: \1 to \9 are the
-- groups, every other character (a backslash too) stands for itself.
CREATE OR REPLACE FUNCTION ora_regexp_replacement(r text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT regexp_replace(coalesce(r, ''), '\\(?![1-9])', '\\\\', 'g') $$;

-- REGEXP_REPLACE: every match replaced; no replacement removes the matches,
-- no pattern leaves the text; past 4,000 characters is ORA-01489.
CREATE OR REPLACE FUNCTION ora_regexp_replace(s text, p text, r text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN nullif(p, '') IS NULL THEN nullif(s, '')
              ELSE nullif(regexp_replace(s, ora_regexp_checked(p), ora_regexp_replacement(r), 'g')::ora_sql_text, '')::text END
$$;
CREATE OR REPLACE FUNCTION ora_regexp_replace(n numeric, p text, r text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_regexp_replace(ora_text(n), p, r) $$;

-- CAST(x AS NUMBER(p, s)), CAST(x AS INTEGER): rounded half away from zero
-- to the scale (negative: left of the point), ORA-01438 when the digits
-- before it exceed p - s; a precision of 0 takes any number. A text is read
-- as a number (ORA-01722), a date is none (ORA-00932).
CREATE OR REPLACE FUNCTION ora_store_number(n numeric, "precision" int, "scale" int) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN "precision" > 0 AND abs(round(n, "scale")) >= 10::numeric ^ ("precision" - "scale")
              THEN ora_raise('ORA-01438: value larger than specified precision allowed for this column', '22003', n + "precision" + "scale")
              WHEN "precision" > 0 THEN trim_scale(round(n, "scale"))
              ELSE ora_num38(n) END
$$;
CREATE OR REPLACE FUNCTION ora_store_number(t text, "precision" int, "scale" int) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_store_number(ora_to_number(t), "precision", "scale") $$;
CREATE OR REPLACE FUNCTION ora_store_number(d timestamp, "precision" int, "scale" int) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected NUMBER got DATE', '42804', "precision"::numeric)
$$;

-- CAST(x AS VARCHAR2(n)) and CAST(x AS CHAR(n)): the text as Oracle converts
-- it; longer than n characters is ORA-25137; CHAR pads with blanks. A size
-- of 0 takes any length; past 2,000 (CHAR) or 32,767 is ORA-00910.
CREATE OR REPLACE FUNCTION ora_cast_text(t text, size int, fixed int) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE n int; longest constant int := CASE WHEN fixed <> 0 THEN 2000 ELSE 32767 END;
BEGIN
  IF t IS NULL OR t = '' THEN RETURN NULL; END IF;
  IF size < 0 OR size > longest THEN
    RAISE EXCEPTION 'ORA-00910: specified length too long for its datatype' USING ERRCODE = '22023';
  END IF;
  n := length(t);
  IF size > 0 AND n > size THEN RAISE EXCEPTION 'ORA-25137: Data value out of range' USING ERRCODE = '22001'; END IF;
  IF fixed <> 0 AND n < size THEN RETURN rpad(t, size); END IF;
  RETURN t;
END $$;
CREATE OR REPLACE FUNCTION ora_cast_text(n numeric, size int, fixed int) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_cast_text(ora_text(n), size, fixed) $$;
CREATE OR REPLACE FUNCTION ora_cast_text(d timestamp, size int, fixed int) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT ora_cast_text(ora_text(d), size, fixed) $$;
CREATE OR REPLACE FUNCTION ora_cast_text(c character, size int, fixed int) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_cast_text(ora_text(c), size, fixed) $$;

-- A value where a text result is wanted (a later result of DECODE or CASE
-- after a text): as ora_text converts it.
CREATE OR REPLACE FUNCTION ora_as_text(t text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_text(t) $$;
CREATE OR REPLACE FUNCTION ora_as_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_text(n) $$;
CREATE OR REPLACE FUNCTION ora_as_text(d timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT ora_text(d) $$;
CREATE OR REPLACE FUNCTION ora_as_text(c character) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_text(c) $$;

-- USER: the Oracle user of the session (Connection::setUser sets rg.user).
CREATE OR REPLACE FUNCTION ora_user() RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT nullif(current_setting('rg.user', true), '') $$;

-- SUM: the exact sum of numbers, as PostgreSQL's own (about as fast on a
-- million rows; built on numeric_add so that the database's owner can create
-- it: an aggregate with PostgreSQL's internal state needs a superuser). It
-- runs in parallel and over moving windows (numeric_sub takes a row out).
CREATE OR REPLACE AGGREGATE ora_sum(numeric) (
  SFUNC = numeric_add, STYPE = numeric, COMBINEFUNC = numeric_add,
  MSFUNC = numeric_add, MINVFUNC = numeric_sub, MSTYPE = numeric,
  PARALLEL = SAFE
);

-- AVG: the exact sum over the count, to 38 significant digits and without
-- trailing zeros (PostgreSQL's avg stops at 16 digits and pads its scale).
-- (the steps are PL/pgSQL: an aggregate calls a SQL function without
-- putting its body in place, which is twice as slow)
CREATE OR REPLACE FUNCTION ora_avg_step(s numeric[], x numeric) RETURNS numeric[]
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  s[1] := s[1] + x; s[2] := s[2] + 1;
  RETURN s;
END $$;
CREATE OR REPLACE FUNCTION ora_avg_unstep(s numeric[], x numeric) RETURNS numeric[]
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE AS $$
BEGIN
  s[1] := s[1] - x; s[2] := s[2] - 1;
  RETURN s;
END $$;
CREATE OR REPLACE FUNCTION ora_avg_combine(a numeric[], b numeric[]) RETURNS numeric[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$ SELECT ARRAY[a[1] + b[1], a[2] + b[2]] $$;
CREATE OR REPLACE FUNCTION ora_avg_final(s numeric[]) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT CASE WHEN s[2] > 0 THEN ora_div(s[1], s[2]) END $$;

CREATE OR REPLACE AGGREGATE ora_avg(numeric) (
  SFUNC = ora_avg_step, STYPE = numeric[], INITCOND = '{0,0}', FINALFUNC = ora_avg_final,
  COMBINEFUNC = ora_avg_combine,
  MSFUNC = ora_avg_step, MINVFUNC = ora_avg_unstep, MSTYPE = numeric[], MINITCOND = '{0,0}', MFINALFUNC = ora_avg_final,
  PARALLEL = SAFE
);

-- Numbers where a text function wants a text: Oracle converts them as
-- TO_CHAR writes them (LPAD(7, 3, 0) is '007', SUBSTR(12345, 2, 2) '23').
CREATE OR REPLACE FUNCTION ora_length(n numeric) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_length(ora_text(n)) $$;
CREATE OR REPLACE FUNCTION ora_upper(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_text(n) $$;
CREATE OR REPLACE FUNCTION ora_lower(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_text(n) $$;
CREATE OR REPLACE FUNCTION ora_substr(n numeric, start numeric, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_substr(ora_text(n), start, len) $$;
CREATE OR REPLACE FUNCTION ora_substr(n numeric, start numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_substr(ora_text(n), start) $$;
CREATE OR REPLACE FUNCTION ora_instr(n numeric, sub text, pos numeric DEFAULT 1, occ numeric DEFAULT 1) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_instr(ora_text(n), sub, pos, occ) $$;
CREATE OR REPLACE FUNCTION ora_lpad(n numeric, len numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(ora_text(n), len, pad, true) $$;
CREATE OR REPLACE FUNCTION ora_rpad(n numeric, len numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(ora_text(n), len, pad, false) $$;
CREATE OR REPLACE FUNCTION ora_lpad(s text, len numeric, pad numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(s, len, ora_text(pad), true) $$;
CREATE OR REPLACE FUNCTION ora_rpad(s text, len numeric, pad numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(s, len, ora_text(pad), false) $$;
CREATE OR REPLACE FUNCTION ora_lpad(n numeric, len numeric, pad numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(ora_text(n), len, ora_text(pad), true) $$;
CREATE OR REPLACE FUNCTION ora_rpad(n numeric, len numeric, pad numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(ora_text(n), len, ora_text(pad), false) $$;
CREATE OR REPLACE FUNCTION ora_trim(n numeric, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_trim(ora_text(n), chars) $$;
CREATE OR REPLACE FUNCTION ora_ltrim(n numeric, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_ltrim(ora_text(n), chars) $$;
CREATE OR REPLACE FUNCTION ora_rtrim(n numeric, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_rtrim(ora_text(n), chars) $$;
CREATE OR REPLACE FUNCTION ora_replace(n numeric, old text, new text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_replace(ora_text(n), old, new) $$;
CREATE OR REPLACE FUNCTION ora_translate(n numeric, from_chars text, to_chars text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_translate(ora_text(n), from_chars, to_chars) $$;

-- TO_NUMBER with a mask: with G or D in it the text is written as the ERP
-- writes amounts ('1.234,5'); otherwise ',' separates thousands.
CREATE OR REPLACE FUNCTION ora_to_number(t text, mask text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT CASE WHEN upper(coalesce(mask, '')) ~ '[GD]' THEN ora_to_number(replace(replace(t, '.', ''), ',', '.'))
              ELSE ora_to_number(replace(t, ',', '')) END
$$;
CREATE OR REPLACE FUNCTION ora_to_number(n numeric, mask text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT n $$;

-- TO_DATE of a number: of its digits (TO_DATE(20260304, 'YYYYMMDD')).
CREATE OR REPLACE FUNCTION ora_to_date(n numeric, mask text) RETURNS timestamp(0)
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT ora_to_date(ora_text(n), mask) $$;
CREATE OR REPLACE FUNCTION ora_trim(s text, chars numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_trim(s, ora_text(chars)) $$;
CREATE OR REPLACE FUNCTION ora_ltrim(s text, chars numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_ltrim(s, ora_text(chars)) $$;
CREATE OR REPLACE FUNCTION ora_rtrim(s text, chars numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_rtrim(s, ora_text(chars)) $$;

-- MOD of texts that hold numbers.
CREATE OR REPLACE FUNCTION ora_mod(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_mod(ora_to_number(a), b) $$;
CREATE OR REPLACE FUNCTION ora_mod(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_mod(a, ora_to_number(b)) $$;
CREATE OR REPLACE FUNCTION ora_mod(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_mod(ora_to_number(a), ora_to_number(b)) $$;

-- A later result of DECODE or CASE as the first result's type (Oracle
-- converts it, failing only when that result is the one returned): a number
-- after a number (ORA-01722 for a text that holds none), a text after a text
-- (numbers and dates as ora_text writes them), a date after a date (a text
-- read as TO_DATE reads it without a mask); a date beside a number is
-- ORA-00932.
CREATE OR REPLACE FUNCTION ora_as_type_of(first numeric, v numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION ora_as_type_of(first numeric, v text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_to_number(v) $$;
CREATE OR REPLACE FUNCTION ora_as_type_of(first numeric, v timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected NUMBER got DATE', '42804', v)::text::numeric
$$;
CREATE OR REPLACE FUNCTION ora_as_type_of(first text, v text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_text(v) $$;
CREATE OR REPLACE FUNCTION ora_as_type_of(first text, v numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_text(v) $$;
CREATE OR REPLACE FUNCTION ora_as_type_of(first text, v timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT ora_text(v) $$;
CREATE OR REPLACE FUNCTION ora_as_type_of(first timestamp, v timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT v $$;
CREATE OR REPLACE FUNCTION ora_as_type_of(first timestamp, v text) RETURNS timestamp(0)
LANGUAGE sql STABLE PARALLEL SAFE AS $$ SELECT ora_to_date(v) $$;
CREATE OR REPLACE FUNCTION ora_as_type_of(first timestamp, v numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT ora_raise('ORA-00932: inconsistent datatypes: expected DATE got NUMBER', '42804', v)::text::timestamp
$$;

-- CHAR values keep their trailing blanks in the text functions, as in
-- Oracle (PostgreSQL's own cast of a char to text drops them: LENGTH of a
-- CHAR(3) 'A' is 3, not 1).
CREATE OR REPLACE FUNCTION ora_length(c character) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_length(ora_text(c)) $$;
CREATE OR REPLACE FUNCTION ora_substr(c character, start numeric, len numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_substr(ora_text(c), start, len) $$;
CREATE OR REPLACE FUNCTION ora_substr(c character, start numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_substr(ora_text(c), start) $$;
CREATE OR REPLACE FUNCTION ora_instr(c character, sub text, pos numeric DEFAULT 1, occ numeric DEFAULT 1) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_instr(ora_text(c), sub, pos, occ) $$;
CREATE OR REPLACE FUNCTION ora_lpad(c character, len numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(ora_text(c), len, pad, true) $$;
CREATE OR REPLACE FUNCTION ora_rpad(c character, len numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_pad(ora_text(c), len, pad, false) $$;
CREATE OR REPLACE FUNCTION ora_ltrim(c character, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_ltrim(ora_text(c), chars) $$;
CREATE OR REPLACE FUNCTION ora_rtrim(c character, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_rtrim(ora_text(c), chars) $$;
CREATE OR REPLACE FUNCTION ora_trim(c character, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_trim(ora_text(c), chars) $$;
CREATE OR REPLACE FUNCTION ora_replace(c character, old text, new text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_replace(ora_text(c), old, new) $$;
CREATE OR REPLACE FUNCTION ora_translate(c character, from_chars text, to_chars text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_translate(ora_text(c), from_chars, to_chars) $$;
CREATE OR REPLACE FUNCTION ora_upper(c character) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_upper(ora_text(c)) $$;
CREATE OR REPLACE FUNCTION ora_lower(c character) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_lower(ora_text(c)) $$;
CREATE OR REPLACE FUNCTION ora_initcap(c character) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_initcap(ora_text(c)) $$;
CREATE OR REPLACE FUNCTION ora_to_char(c character, mask text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT ora_to_char(ora_text(c), mask) $$;
