-- The search dialog wraps a lookup statement and rewrites it for a typed search
-- and for a click on a column title. The lookup here is the espécie de
-- cobrança search of the payment-form editor.

-- "Contendo" with "Maiúsculas": the column is upper-cased, the text too.
-- @case search_dialogs.contains_upper
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'CARTEIRA')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'BANCO PIX')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (10, 'PIX PARCELADO')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (11, 'Pix avulso')
-- @expect [{"Código":2,"Descrição":"BANCO PIX"},{"Código":10,"Descrição":"PIX PARCELADO"},{"Código":11,"Descrição":"Pix avulso"}]
SELECT * FROM (
SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA "Código", DESCRICAO "Descrição" FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO
)
/* Clausula WHERE */
WHERE Upper("Descrição") LIKE '%PIX%' 
/* Clausula ORDER BY */
/

-- "Iniciado" with "Minúsculas" on the code column: LOWER of a number gives its digits.
-- @case search_dialogs.starts_lower_on_number
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'CARTEIRA')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'BANCO PIX')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (10, 'PIX PARCELADO')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (11, 'Pix avulso')
-- @expect [{"Código":1,"Descrição":"CARTEIRA"},{"Código":10,"Descrição":"PIX PARCELADO"},{"Código":11,"Descrição":"Pix avulso"}]
SELECT * FROM (
SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA "Código", DESCRICAO "Descrição" FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO
)
/* Clausula WHERE */
WHERE Lower("Código") LIKE '1%' 
/* Clausula ORDER BY */
/

-- "Finalizado" with "Idêntico": the column as it is, LIKE case-sensitive.
-- @case search_dialogs.ends_identical
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'BANCO PIX')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (12, 'Banco Pix')
-- @expect [{"Código":12,"Descrição":"Banco Pix"}]
SELECT * FROM (
SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA "Código", DESCRICAO "Descrição" FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO
)
/* Clausula WHERE */
WHERE "Descrição" LIKE '%Pix' 
/* Clausula ORDER BY */
/

-- A comparison operator against the upper-cased code compares texts:
-- '10' and '11' sort before '2'.
-- @case search_dialogs.greater_equal_on_text
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'CARTEIRA')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'BANCO PIX')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (10, 'PIX PARCELADO')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (11, 'Pix avulso')
-- @expect [{"Código":2,"Descrição":"BANCO PIX"}]
SELECT * FROM (
SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA "Código", DESCRICAO "Descrição" FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO
)
/* Clausula WHERE */
WHERE Upper("Código") >= '2' 
/* Clausula ORDER BY */
/

-- A title click after a search keeps the condition and orders by the quoted alias.
-- @case search_dialogs.order_after_search
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'CARTEIRA')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (20, 'BANCO PIX')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (10, 'PIX PARCELADO')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (11, 'Pix avulso')
-- @expect [{"Código":10,"Descrição":"PIX PARCELADO"},{"Código":11,"Descrição":"Pix avulso"},{"Código":20,"Descrição":"BANCO PIX"}]
SELECT * FROM (
SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA "Código", DESCRICAO "Descrição" FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO
)
/* Clausula WHERE */
WHERE Upper("Descrição") LIKE '%PIX%' 
/* Clausula ORDER BY */
ORDER BY "Código"
/

-- A title click without a search.
-- @case search_dialogs.order_only
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'CARTEIRA')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'BANCO PIX')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (10, 'PIX PARCELADO')
-- @expect [{"Código":1,"Descrição":"CARTEIRA"},{"Código":2,"Descrição":"BANCO PIX"},{"Código":10,"Descrição":"PIX PARCELADO"}]
SELECT * FROM (
SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA "Código", DESCRICAO "Descrição" FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO
)
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "Código"
/

-- The second dialog variant writes the column plainly and upper-cases only the text.
-- @case search_dialogs.variant2_contains
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'BANCO PIX')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (10, 'PIX PARCELADO')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (11, 'Pix avulso')
-- @expect [{"Código":2,"Descrição":"BANCO PIX"},{"Código":10,"Descrição":"PIX PARCELADO"}]
SELECT * FROM (
SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA "Código", DESCRICAO "Descrição" FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO
)
/* Clausula WHERE */
WHERE "Descrição" LIKE '%PIX%' 
/* Clausula ORDER BY */
/

-- A second click on the same title orders the other way round.
-- @case search_dialogs.order_only_descending
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (1, 'CARTEIRA')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (2, 'BANCO PIX')
-- @setup INSERT INTO VORTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO) VALUES (10, 'PIX PARCELADO')
-- @expect [{"Código":10,"Descrição":"PIX PARCELADO"},{"Código":2,"Descrição":"BANCO PIX"},{"Código":1,"Descrição":"CARTEIRA"}]
SELECT * FROM (
SELECT /*PRG# 9066*/ ID_ESPECIE_COBRANCA "Código", DESCRICAO "Descrição" FROM VORTA_FIN.ESPECIE_COBRANCA ORDER BY DESCRICAO
)
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "Código" DESC
/
