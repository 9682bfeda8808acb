-- Shared database routines: server clock, user, company, head company,
-- installation name, sequences and the id-list table.

-- @case shared_helpers.server_clock
-- @expect-rows 1
SELECT SYSDATE "Data" FROM DUAL
/

-- @case shared_helpers.database_user
-- @expect [{"USER":"${USER}"}]
select user "USER" from dual
/

-- The connected user has a POS user row; another user does not count.
-- @case shared_helpers.pos_user_id
-- @setup INSERT INTO VORTA_PDV.USUARIO (ID_USUARIO, USERNAME, NOME) SELECT 7, USER, 'OPERADOR CONECTADO' FROM DUAL
-- @setup INSERT INTO VORTA_PDV.USUARIO (ID_USUARIO, USERNAME, NOME) VALUES (8, 'OUTRO_USUARIO', 'OUTRO')
-- @expect [{"ID_USUARIO":7}]
select id_usuario FROM vorta_pdv.usuario where username = trim(user)
/

-- @case shared_helpers.pos_user_id_missing
-- @setup INSERT INTO VORTA_PDV.USUARIO (ID_USUARIO, USERNAME, NOME) VALUES (8, 'OUTRO_USUARIO', 'OUTRO')
-- @expect []
select id_usuario FROM vorta_pdv.usuario where username = trim(user)
/

-- @case shared_helpers.current_company
-- @expect-rows 1
select VORTA.PKG_VORTA.Get_Empresa EMPRESA from dual
/

-- @case shared_helpers.company_name
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (5, 'Loja Centro Ltda')
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (6, 'Loja Norte Ltda')
-- @param empresa num 5
-- @expect [{"NOME":"Loja Centro Ltda"}]
select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa
/

-- @case shared_helpers.company_name_missing
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (5, 'Loja Centro Ltda')
-- @param empresa num 9
-- @expect []
select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa
/

-- The current company (the session user's, 5) has a row without a logo.
-- @case shared_helpers.company_logo
-- @setup INSERT INTO VORTA.USUARIO_SISTEMA (ID_USUARIO_SISTEMA, USERNAME, NOME, CODIGO_EMPRESA_PADRAO) SELECT 1, USER, 'USUARIO CONECTADO', 5 FROM DUAL
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) SELECT VORTA.PKG_VORTA.GET_EMPRESA, 'EMPRESA CORRENTE' FROM DUAL
-- @expect [{"LOGOTIPO":null}]
SELECT LOGOTIPO FROM VORTA_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = VORTA.PKG_VORTA.GET_EMPRESA
/

-- @case shared_helpers.company_logo_no_row
-- @setup INSERT INTO VORTA.USUARIO_SISTEMA (ID_USUARIO_SISTEMA, USERNAME, NOME, CODIGO_EMPRESA_PADRAO) SELECT 1, USER, 'USUARIO CONECTADO', 5 FROM DUAL
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (98, 'OUTRA EMPRESA')
-- @expect []
SELECT LOGOTIPO FROM VORTA_FIS.EMPRESA
 WHERE CODIGO_EMPRESA = VORTA.PKG_VORTA.GET_EMPRESA
/

-- @case shared_helpers.business_line
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (5, 'LOJA CENTRO', 'SUPERMERCADO')
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (6, 'LOJA NORTE', 'FARMACIA')
-- @param CODIGO_EMPRESA num 5
-- @expect [{"RAMO_ATIVIDADE":"SUPERMERCADO"}]
SELECT RAMO_ATIVIDADE FROM VORTA_FIS.EMPRESA 
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA 
/

-- A branch yields its head company: the FILIAL branch of the UNION ALL comes
-- first, so ROWNUM = 1 takes it and not the branch's own EMPRESA row.
-- @case shared_helpers.head_company_of_branch
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'FILIAL SUL')
-- @setup INSERT INTO VORTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 7)
-- @param CODIGO_EMPRESA num 7
-- @expect [{"CODIGO_EMPRESA":1}]
select CODIGO_EMPRESA from (
select CODIGO_EMPRESA from VORTA_FIS.FILIAL where CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA
union all
select CODIGO_EMPRESA from VORTA_FIS.EMPRESA where CODIGO_EMPRESA = :CODIGO_EMPRESA
 ) where rownum = 1 
/

-- @case shared_helpers.head_company_of_head
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'MATRIZ')
-- @setup INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (7, 'FILIAL SUL')
-- @setup INSERT INTO VORTA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 7)
-- @param CODIGO_EMPRESA num 1
-- @expect [{"CODIGO_EMPRESA":1}]
select CODIGO_EMPRESA from (
select CODIGO_EMPRESA from VORTA_FIS.FILIAL where CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA
union all
select CODIGO_EMPRESA from VORTA_FIS.EMPRESA where CODIGO_EMPRESA = :CODIGO_EMPRESA
 ) where rownum = 1 
/

-- MIN over texts, then UPPER.
-- @case shared_helpers.installation_name
-- @setup INSERT INTO VORTA.PARAMETERS (NAME) VALUES ('vorta')
-- @setup INSERT INTO VORTA.PARAMETERS (NAME) VALUES ('kestrani')
-- @expect [{"NAME":"KESTRANI"}]
select UPPER(min(name)) NAME from VORTA.parameters
/

-- An aggregate over no row still gives one row.
-- @case shared_helpers.installation_name_empty
-- @expect [{"NAME":null}]
select UPPER(min(name)) NAME from VORTA.parameters
/

-- @case shared_helpers.package_message
-- @param mensagem text Registro bloqueado por outro usuário
-- @expect-rows 1
select vorta.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual
/

-- DELETE without FROM; only the rows of the given key go.
-- @case shared_helpers.id_list_clear
-- @setup INSERT INTO VORTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 1)
-- @setup INSERT INTO VORTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 2)
-- @setup INSERT INTO VORTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (9, 3)
-- @param Chave num 10
-- @expect-rows 2
-- @check SELECT CHAVE, NUMERO FROM VORTA.CLAUSULA_IN ORDER BY NUMERO
-- @check-expect [{"CHAVE":9,"NUMERO":3}]
DELETE VORTA.CLAUSULA_IN WHERE CHAVE = :Chave
/

-- @case shared_helpers.id_list_insert_number
-- @param CHAVE num 10
-- @param DADOS num 1234.5
-- @expect-rows 1
-- @check SELECT CHAVE, NUMERO, CARACTER, DATA FROM VORTA.CLAUSULA_IN
-- @check-expect [{"CHAVE":10,"NUMERO":1234.5,"CARACTER":null,"DATA":null}]
INSERT INTO VORTA.CLAUSULA_IN ( CHAVE , 
NUMERO ) 
VALUES ( :CHAVE , :DADOS )
/

-- @case shared_helpers.id_list_insert_date
-- @param CHAVE num 9
-- @param DADOS date 2026-03-15 14:30:00
-- @expect-rows 1
-- @check SELECT CHAVE, NUMERO, CARACTER, DATA FROM VORTA.CLAUSULA_IN
-- @check-expect [{"CHAVE":9,"NUMERO":null,"CARACTER":null,"DATA":"2026-03-15 14:30:00"}]
INSERT INTO VORTA.CLAUSULA_IN ( CHAVE , 
DATA )
VALUES ( :CHAVE , :DADOS )
/

-- @case shared_helpers.id_list_insert_text
-- @param CHAVE num 9
-- @param DADOS text 35260312345678000190650010000012341000012345
-- @expect-rows 1
-- @check SELECT CHAVE, NUMERO, CARACTER, DATA FROM VORTA.CLAUSULA_IN
-- @check-expect [{"CHAVE":9,"NUMERO":null,"CARACTER":"35260312345678000190650010000012341000012345","DATA":null}]
INSERT INTO VORTA.CLAUSULA_IN ( CHAVE , 
CARACTER ) 
VALUES ( :CHAVE , :DADOS )
/
