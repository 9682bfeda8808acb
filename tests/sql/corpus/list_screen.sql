-- List screen and detail editor: permission flags and the empty criteria table.

-- Package functions without parentheses inside NVL.
-- @case list_screen.permissions
-- @expect-rows 1
SELECT NVL(vorta.pkg_vorta.get_NO_INSERT,0) NO_INSERT, NVL(vorta.pkg_vorta.get_NO_UPDATE,0) NO_UPDATE, NVL(vorta.pkg_vorta.get_NO_DELETE,0) NO_DELETE from DUAL
/

-- The criteria table is built from an empty select with padded text columns.
-- @case list_screen.filter_criteria
-- @expect []
select  rpad(' ',2) conector, 
rpad(' ',30) campo,
rpad(' ',15) operador,
rpad(' ',40) valor1,
rpad(' ',40) valor2
from dual
where 1 = 0
/
