// The statements of the cash movement report, as the report sends them.
#include "reports/movimento_caixa_sql.h"

namespace rg::reports::movimento_caixa {

// The companies the connected user may see (qryEmpresa).
const QString kEmpresas = QStringLiteral(R"SQL(SELECT /*PRG# 9078*/ * FROM (
SELECT CODIGO_EMPRESA, 
       '(' ||  TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL
       FROM VORTA_FIS.EMPRESA
         WHERE VORTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1
) ORDER BY RAZAO_SOCIAL)SQL");

// The company's name, the user's name and the options that choose the layout
// (qryParametros_BDE).
const QString kParametros = QStringLiteral(R"SQL(SELECT *
  FROM (SELECT E.CODIGO_EMPRESA || ' - ' ||E.RAZAO_SOCIAL RAZAO_SOCIAL,
          COALESCE(U.NOME,'VORTA$ADMIN') NOME,
          NVL(PE.UTILIZA_PIX,0)UTILIZA_PIX,
          NVL(PE.UTILIZA_BOLETO,0)UTILIZA_BOLETO ,
          NVL(PE.UTILIZA_APRAZO,0) UTILIZA_APRAZO
          FROM VORTA_PDV.PARAMETRO_EMPRESA PE
          LEFT JOIN VORTA_PDV.USUARIO U ON U.ID_USUARIO = :PID_USUARIO
          LEFT JOIN VORTA_PDV.EMPRESA E ON E.CODIGO_EMPRESA = PE.CODIGO_EMPRESA
         WHERE PE.CODIGO_EMPRESA = :PCODIGO_EMPRESA
       ))SQL");

// One row per closing and payment form; the second half adds up the closings
// of a day when TOTALIZADO is 1 (qryRelatorio_BDE).
const QString kFechamentos = QStringLiteral(R"SQL(SELECT *
  FROM (
        SELECT PDV.NOME_PDV,
               PDV.SERIE_NOTA,
               PDV.SEQUENCIAL_PDV,
               FE.ID_FECHAMENTO,
               USR.NOME OPERADOR,
               TO_CHAR( nvl(FE.DATA_ABERTURA,FE.DATA_FECHAMENTO) ,'DD/MM/YYYY HH24:mi') DATA_ABERTURA,
               TO_CHAR( FE.DATA_FECHAMENTO ,'DD/MM/YYYY HH24:mi') DATA_FECHAMENTO,
               FP.DESCRICAO FORMA_PAGAMENTO,
               FP.ID_FORMA_PAGAMENTO,
               SUM(F.ABERTURA_VALOR) ABERTURA_VALOR,
               SUM(F.SUPRIMENTO_VALOR) SUPRIMENTO_VALOR,
               SUM(F.VENDA_VALOR) VENDA_VALOR,
               SUM(F.SANGRIA_VALOR) SANGRIA_VALOR,
               SUM(F.CANCELAMENTO_VALOR) CANCELAMENTO_VALOR,
               (SUM(F.ABERTURA_VALOR) + SUM(F.SUPRIMENTO_VALOR) + SUM(F.VENDA_VALOR) - SUM(F.SANGRIA_VALOR)) FECHAMENTO_VALOR,
               FE.SITUACAO_FECHAMENTO,
               CASE
                 WHEN FE.SITUACAO_FECHAMENTO = 'A' THEN 'Aberto'
                 WHEN FE.SITUACAO_FECHAMENTO = 'P' THEN 'Pendente'
                 WHEN FE.SITUACAO_FECHAMENTO = 'D' THEN 'Divergente'
                 WHEN FE.SITUACAO_FECHAMENTO = 'C' THEN 'Conciliado'
                 ELSE 'Fechado'
               END DESCRICAO_SITUACAO,
               (SELECT SUBSTR(FR.ERRO_PROCESSAMENTO,1,255)
                  FROM VORTA_PDV.FILA_RECEPCAO_FECHAMENTO FR
                 WHERE FR.ID_FECHAMENTO_RETAGUARDA = FE.ID_FECHAMENTO
                   AND FR.ID_FILA_RECEPCAO_FECHAMENTO =  (SELECT MAX(FR1.ID_FILA_RECEPCAO_FECHAMENTO)
                                                            FROM VORTA_PDV.FILA_RECEPCAO_FECHAMENTO FR1
                                                           WHERE FR1.ID_FECHAMENTO_RETAGUARDA = FE.ID_FECHAMENTO)
                ) MSG_INTEGRACAO
          FROM VORTA_PDV.FECHAMENTO FE
         LEFT JOIN VORTA_PDV.FECHAMENTO_ITEM F ON FE.ID_FECHAMENTO = F.ID_FECHAMENTO
         LEFT JOIN VORTA_PDV.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = F.ID_FORMA_PAGAMENTO
         INNER JOIN VORTA_PDV.PDV PDV
                 ON PDV.SEQUENCIAL_PDV = FE.SEQUENCIAL_PDV
         INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA PE
                 ON PE.CODIGO_EMPRESA = PDV.CODIGO_EMPRESA
         INNER JOIN VORTA_PDV.USUARIO USR
                 ON USR.ID_USUARIO = FE.ID_USUARIO
         WHERE TRUNC(FE.DATA_FECHAMENTO) BETWEEN :P_DATA_INI AND :P_DATA_FIM
           AND PDV.CODIGO_EMPRESA = :P_CODIGO_EMPRESA
           AND FE.SEQUENCIAL_PDV = decode(NVL(:P_SEQUENCIAL_PDV,0),0,FE.SEQUENCIAL_PDV,:P_SEQUENCIAL_PDV)
           AND FE.ID_USUARIO = decode(NVL(:P_ID_USUARIO,0),0,FE.ID_USUARIO,:P_ID_USUARIO)
           AND :TOTALIZADO = 0

         GROUP BY PDV.NOME_PDV,
                  PDV.SERIE_NOTA,
                  PDV.SEQUENCIAL_PDV,
                  FE.ID_FECHAMENTO,
                  USR.NOME,
                  DATA_ABERTURA,
                  FE.DATA_FECHAMENTO,
                  FP.DESCRICAO,
                  FP.ID_FORMA_PAGAMENTO,
                  FE.SITUACAO_FECHAMENTO

UNION ALL

SELECT MAX(NOME_PDV) NOME_PDV,
       MAX(SERIE_NOTA) SERIE_NOTA,
       MAX(SEQUENCIAL_PDV) SEQUENCIAL_PDV,
       MAX(ID_FECHAMENTO) ID_FECHAMENTO,
       MAX(OPERADOR) OPERADOR,
       DATA_ABERTURA,
       DATA_FECHAMENTO,
       FORMA_PAGAMENTO,
       ID_FORMA_PAGAMENTO,
       SUM(ABERTURA_VALOR) ABERTURA_VALOR,
       SUM(SUPRIMENTO_VALOR) SUPRIMENTO_VALOR,
       SUM(VENDA_VALOR) VENDA_VALOR,
       SUM(SANGRIA_VALOR) SANGRIA_VALOR,
       SUM(CANCELAMENTO_VALOR) CANCELAMENTO_VALOR,
       SUM(FECHAMENTO_VALOR) FECHAMENTO_VALOR,
       CASE
         WHEN MAX(DIVERGENTES) > 0 THEN 'D' 
         WHEN MAX(PENDENTES)   > 0 THEN 'P' 
         WHEN MAX(ABERTOS)     > 0 THEN 'A'
         WHEN (MAX(FECHADOS)   > 0)AND MAX(CONCILIADOS) = 0 THEN 'F'
         WHEN MAX(CONCILIADOS) > 0 THEN 'C'
       END SITUACAO_FECHAMENTO,
       CASE
         WHEN MAX(DIVERGENTES) > 0 THEN 'Divergente' 
         WHEN MAX(PENDENTES)   > 0 THEN 'Pendente' 
         WHEN MAX(ABERTOS)     > 0 THEN 'Aberto'
         WHEN (MAX(FECHADOS)   > 0)AND MAX(CONCILIADOS) = 0 THEN 'Fechado'
         WHEN MAX(CONCILIADOS) > 0 THEN 'Conciliado'
       END DESCRICAO_SITUACAO,
       NULL MSG_INTEGRACAO

  FROM(
        SELECT decode(:P_SEQUENCIAL_PDV, 0 , NULL, (PDV.NOME_PDV)) NOME_PDV,
               decode(:P_SEQUENCIAL_PDV, 0 , NULL, (PDV.SERIE_NOTA)) SERIE_NOTA,
               decode(:P_SEQUENCIAL_PDV, 0 , 0, (PDV.SEQUENCIAL_PDV)) SEQUENCIAL_PDV,
               0 ID_FECHAMENTO,
               decode(:P_ID_USUARIO, 0 , NULL, (USR.NOME)) OPERADOR,
               TO_CHAR( nvl(DATA_ABERTURA, DATA_FECHAMENTO) ,'DD/MM/YYYY HH24:mi') DATA_ABERTURA,
               TO_CHAR(FE.DATA_FECHAMENTO,'DD/MM/YYYY') DATA_FECHAMENTO,
               FP.DESCRICAO FORMA_PAGAMENTO,
               FP.ID_FORMA_PAGAMENTO,
               (F.ABERTURA_VALOR) ABERTURA_VALOR,
               (F.SUPRIMENTO_VALOR) SUPRIMENTO_VALOR,
               (F.VENDA_VALOR) VENDA_VALOR,
               (F.SANGRIA_VALOR) SANGRIA_VALOR,
               (F.CANCELAMENTO_VALOR) CANCELAMENTO_VALOR,
               ((F.ABERTURA_VALOR) + (F.SUPRIMENTO_VALOR) + (F.VENDA_VALOR) - (F.SANGRIA_VALOR)) FECHAMENTO_VALOR,
               CASE
                 WHEN FE.SITUACAO_FECHAMENTO = 'A'THEN 1 ELSE 0
               END ABERTOS,
               CASE
                 WHEN FE.SITUACAO_FECHAMENTO = 'P'THEN 1 ELSE 0
               END PENDENTES,
               CASE
                 WHEN FE.SITUACAO_FECHAMENTO = 'D'THEN 1 ELSE 0
               END DIVERGENTES,
               CASE
                 WHEN FE.SITUACAO_FECHAMENTO = 'C'THEN 1 ELSE 0
               END CONCILIADOS,
               CASE
                 WHEN FE.SITUACAO_FECHAMENTO IS NULL THEN 1 ELSE 0
               END FECHADOS
          FROM VORTA_PDV.FECHAMENTO FE
         LEFT JOIN VORTA_PDV.FECHAMENTO_ITEM F ON FE.ID_FECHAMENTO = F.ID_FECHAMENTO
         LEFT JOIN VORTA_PDV.FORMA_PAGAMENTO FP ON FP.ID_FORMA_PAGAMENTO = F.ID_FORMA_PAGAMENTO
         INNER JOIN VORTA_PDV.PDV PDV
                 ON PDV.SEQUENCIAL_PDV = FE.SEQUENCIAL_PDV
         INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA PE
                 ON PE.CODIGO_EMPRESA = PDV.CODIGO_EMPRESA
         INNER JOIN VORTA_PDV.USUARIO USR
                 ON USR.ID_USUARIO = FE.ID_USUARIO
         WHERE TRUNC(nvl(FE.DATA_ABERTURA,FE.DATA_FECHAMENTO)) BETWEEN trunc(:P_DATA_INI ) AND trunc(:P_DATA_FIM)
           AND PDV.CODIGO_EMPRESA = :P_CODIGO_EMPRESA
           AND FE.SEQUENCIAL_PDV = decode(NVL(:P_SEQUENCIAL_PDV,0),0,FE.SEQUENCIAL_PDV,:P_SEQUENCIAL_PDV)
           AND FE.ID_USUARIO = decode(NVL(:P_ID_USUARIO,0),0,FE.ID_USUARIO,:P_ID_USUARIO)
           AND :TOTALIZADO = 1
)T
GROUP BY T.FORMA_PAGAMENTO,
      T.ID_FORMA_PAGAMENTO,
      T.DATA_FECHAMENTO,
      T.DATA_ABERTURA
)
ORDER BY NOME_PDV, DATA_ABERTURA, NOME_PDV, ID_FORMA_PAGAMENTO)SQL");

// The search of the terminals of a company: the company's code goes between
// the two parts.
const QString kPesquisaPdvInicio = QStringLiteral(R"SQL(SELECT * FROM (                      SELECT PDV.SEQUENCIAL_PDV "Sequencial",        PDV.CODIGO_PDV "Código PDV",         PDV.NOME_PDV "Nome"            FROM VORTA_PDV.PDV "PDV"          WHERE PDV.CODIGO_EMPRESA = )SQL");

const QString kPesquisaPdvFim = QStringLiteral(R"SQL(
   AND MODO_INTEGRACAO IN ('ONLINE','OFFLINE')  ORDER BY PDV.NOME_PDV ))SQL");

// The search of the operators (every POS user).
const QString kPesquisaOperador = QStringLiteral(R"SQL(SELECT ID_USUARIO "ID. Usuário",       USERNAME "Usuário",        NOME "Nome"    FROM VORTA_PDV.USUARIO   ORDER BY NOME )SQL");

// The movements of a closing (or of a day of the company): openings,
// withdrawals, supplies and each sale with its payment split
// (qryRelatorioItem_BDE).
const QString kMovimentos = QStringLiteral(R"SQL(SELECT *
  FROM(
    SELECT *
      FROM (
            SELECT 'ABERTURA' AS TIPO,
                    F.ID_FECHAMENTO,
                    0 DOCUMENTO,
                    '' MODELO,
                    0 NUMERO_CUPOM,
                    M.VALOR DINHEIRO,
                    0 CHEQUE,
                    0 CARTAO_DEBITO,
                    0 CARTAO_CREDITO,
                    0 CONVENIO,
                    0 VOUCHER,
                    0 TICKET,
                    0 PIX,
                    0 BOLETO,
                    0 APRAZO,
                    0 VALOR_TROCO,
                    0 VALOR_LIQUIDO,
                    '' CLIENTE,
                    TO_CHAR(M.DATA_CRIACAO, 'hh24:mi:ss') DATA_CRIACAO,
                    'OK' STATUS,
                    '' BANDEIRA,
                    1 ORDEM
              FROM VORTA_PDV.FECHAMENTO F
             INNER JOIN VORTA_PDV.MOVIMENTO_BANCARIO M
                ON M.ID_FECHAMENTO = F.ID_FECHAMENTO
             INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA P
                ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA
             WHERE M.CODIGO_HISTORICO = P.SEQUENCIAL_HIST_ABERTURA
               AND F.ID_FECHAMENTO = :ID_FECHAMENTO
            UNION ALL
            SELECT 'SANGRIAS' AS TIPO,
                   F.ID_FECHAMENTO,
                   0 DOCUMENTO,
                   '' MODELO,
                   0 NUMERO_CUPOM,
                   M.VALOR DINHEIRO,
                   0 CHEQUE,
                   0 CARTAO_DEBITO,
                   0 CARTAO_CREDITO,
                   0 CONVENIO,
                   0 VOUCHER,
                   0 TICKET,
                   0 PIX,
                   0 BOLETO,
                   0 APRAZO,
                   0 VALOR_TROCO,
                   0 VALOR_LIQUIDO,
                   '' CLIENTE,
                   TO_CHAR(M.DATA_CRIACAO, 'hh24:mi:ss') DATA_CRIACAO,
                   'OK',
                   '' BANDEIRA,
                   2 ORDEM
              FROM VORTA_PDV.FECHAMENTO F
             INNER JOIN VORTA_PDV.MOVIMENTO_BANCARIO M
                ON M.ID_FECHAMENTO = F.ID_FECHAMENTO
             INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA P
                ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA
             WHERE M.CODIGO_HISTORICO = P.SEQUENCIAL_HIST_SANGRIA
               AND F.ID_FECHAMENTO = :ID_FECHAMENTO
            UNION ALL
            SELECT 'SUPRIMENTOS' AS TIPO,
                   F.ID_FECHAMENTO,
                   0 DOCUMENTO,
                   '' MODELO,
                   0 NUMERO_CUPOM,
                   M.VALOR DINHEIRO,
                   0 CHEQUE,
                   0 CARTAO_DEBITO,
                   0 CARTAO_CREDITO,
                   0 CONVENIO,
                   0 VOUCHER,
                   0 TICKET,
                   0 PIX,
                   0 BOLETO,
                   0 APRAZO,
                   0 VALOR_TROCO,
                   0 VALOR_LIQUIDO,
                   '' CLIENTE,
                   TO_CHAR(M.DATA_CRIACAO, 'hh24:mi:ss') DATA_CRIACAO,
                   'OK',
                   '' BANDEIRA,
                   3 ORDEM
              FROM VORTA_PDV.FECHAMENTO F
             INNER JOIN VORTA_PDV.MOVIMENTO_BANCARIO M
                ON M.ID_FECHAMENTO = F.ID_FECHAMENTO
             INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA P
                ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA
             WHERE M.CODIGO_HISTORICO = P.SEQUENCIAL_HIST_SUPRIMENTOS
               AND F.ID_FECHAMENTO = :ID_FECHAMENTO
            UNION ALL

            SELECT 'VENDAS' AS TIPO,
                   F.ID_FECHAMENTO,
                   COALESCE(NUMERO_DOCUMENTO, NUMERO_CUPOM) DOCUMENTO,
                   CASE
                     WHEN (PE.SEQUENCIAL_CATEGORIA_NFE =
                          C.SEQUENCIAL_CATEGORIA_PEDIDO) THEN
                      'NFE'
                     WHEN (C.ID_MODELO_DOCUMENTO_EFD = PE.SAT_ID_MODELO_DOCUMENTO) THEN
                      'CFE'
                     ELSE
                      'NFCE'
                   END MODELO,
                   C.NUMERO_CUPOM,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN
                          R.VALOR + C.VALOR_TROCO
                         ELSE
                          0
                       END) DINHEIRO,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '02' THEN
                          R.VALOR
                         ELSE
                          0
                       END) CHEQUE,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '04' THEN
                          R.VALOR
                         ELSE
                          0
                       END) CARTAO_DEBITO,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '03' THEN
                          R.VALOR
                         ELSE
                          0
                       END) CARTAO_CREDITO,
                   SUM(CASE
                         WHEN (FP.CODIGO_FORMA_PGTO_SEFAZ = '05') AND (FP.TIPO_PAGAMENTO = '4') THEN
                          R.VALOR
                         ELSE
                          0
                       END) CONVENIO,
                   SUM(CASE
                         WHEN FP.TIPO_PAGAMENTO = 7 THEN
                           R.VALOR
                         ELSE
                           0
                       END) VOUCHER,
                   SUM(CASE
                         WHEN FP.TIPO_PAGAMENTO = 8 THEN
                           R.VALOR
                         ELSE
                           0
                       END) TICKET,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '17' THEN
                           R.VALOR
                         ELSE
                           0
                       END) PIX,
                     SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '15' THEN
                           R.VALOR
                         ELSE
                           0
                       END) BOLETO,
                   SUM(CASE
                         WHEN (FP.CODIGO_FORMA_PGTO_SEFAZ = '05') AND (FP.TIPO_PAGAMENTO = '11') THEN
                          R.VALOR
                         ELSE
                          0
                       END) APRAZO,
                   C.VALOR_TROCO,
                   C.VALOR_LIQUIDO,
                   CL.CODIGO_CLIENTE || '-' || CL.RAZAO_SOCIAL CLIENTE,
                   TO_CHAR(C.CRIACAO_DATA, 'hh24:mi:ss') DATA_CRIACAO,
                   CASE
                     WHEN (PDV.MODO_INTEGRACAO = 'ONLINE') AND (C.SITUACAO IN ('A','C')) THEN
                       'OK'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.SITUACAO = C.SITUACAO_SEFAZ) AND (C.SITUACAO IN ('A','C') ) THEN
                       'OK'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.TIPO_EMISSAO_NFCE <> 1) AND (C.SITUACAO = 'D')AND(C.SITUACAO_SEFAZ = 'D') THEN
                       'TR'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.SITUACAO <> C.SITUACAO_SEFAZ) AND (C.SITUACAO IN ('A','C'))THEN
                       'ST'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.SITUACAO = 'D') AND (C.SITUACAO_SEFAZ IN ('A','C')) AND (FC.SITUACAO = 'G') AND (NVL(LENGTH(FC.ERRO_PROCESSAMENTO),0) > 0) THEN
                       'ER'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.SITUACAO = 'D') AND (C.SITUACAO_SEFAZ IN ('A','C')) AND (FC.SITUACAO = 'G') AND (NVL(LENGTH(FC.ERRO_PROCESSAMENTO),0) = 0) THEN
                       'AP'
                   END STATUS,
                   MAX(NVL(CO.BANDEIRA,CO.DESCRICAO)) BANDEIRA,
                   4 ORDEM
              FROM VORTA_PDV.FECHAMENTO F
             INNER JOIN VORTA_PDV.PDV PDV
                ON PDV.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV
             INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA PE
                ON PE.CODIGO_EMPRESA = PDV.CODIGO_EMPRESA
             INNER JOIN VORTA_PDV.CUPOM C
                ON C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV
               AND C.ID_USUARIO = F.ID_USUARIO
               AND C.CODIGO_EMPRESA = PE.CODIGO_EMPRESA
              LEFT JOIN VORTA_PDV.CUPOM_RECEBIMENTO R
                ON R.ID_CUPOM = C.ID_CUPOM
             INNER JOIN VORTA_PDV.FORMA_PAGAMENTO FP
                ON FP.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO
              LEFT JOIN VORTA_PDV.CLIENTE CL
                ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE
              LEFT JOIN VORTA_PDV.TEF_OPERACAO TV
                ON TV.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO
               AND TV.TEF_TIPO = 'CRT'
              LEFT JOIN VORTA_PDV.TEF_OPERACAO TC
                ON TC.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO
               AND TC.TEF_TIPO = 'CNC'
              LEFT JOIN VORTA_PDV.FILA_RECEPCAO_CUPOM FC
                ON FC.ID_FILA_RECEPCAO_CUPOM = C.ID_FILA_RECEPCAO_CUPOM
              LEFT JOIN VORTA_PDV.CARTAO_OPERADORA CO
                ON CO.ID_CARTAO_OPERADORA = R.ID_CARTAO_OPERADORA
             WHERE ( (NVL(C.SITUACAO_SEFAZ,C.SITUACAO) = 'A') OR (C.TIPO_EMISSAO_NFCE <> 1 AND C.SITUACAO = 'D') )
               AND C.CRIACAO_DATA BETWEEN NVL(F.DATA_ABERTURA,F.DATA_FECHAMENTO) AND F.DATA_FECHAMENTO
               AND ( (NVL(R.ORIGEM,'M') = 'M') OR
                     (TV.ID_TEF_OPERACAO IS NOT NULL AND TC.ID_TEF_OPERACAO IS NULL) )
               AND F.ID_FECHAMENTO = :ID_FECHAMENTO
             GROUP BY F.ID_FECHAMENTO,
                      NUMERO_DOCUMENTO,
                      NUMERO_CUPOM,
                      C.VALOR_TROCO,
                      C.CODIGO_EMPRESA,
                      C.NUMERO_CUPOM,
                      C.VALOR_LIQUIDO,
                      CL.CODIGO_CLIENTE,
                      CL.RAZAO_SOCIAL,
                      PE.SEQUENCIAL_CATEGORIA_NFE,
                      C.SEQUENCIAL_CATEGORIA_PEDIDO,
                      C.ID_MODELO_DOCUMENTO_EFD,
                      PE.SAT_ID_MODELO_DOCUMENTO,
                      C.CRIACAO_DATA,
                      PDV.MODO_INTEGRACAO,
                      C.SITUACAO,
                      C.SITUACAO_SEFAZ,
                      C.TIPO_EMISSAO_NFCE,
                      FC.SITUACAO,
                      FC.ERRO_PROCESSAMENTO
                      )
     WHERE :TOTALIZADO = 0
    UNION ALL
    SELECT *
      FROM (

            SELECT 'ABERTURA' AS TIPO,
                    0 ID_FECHAMENTO,
                    0 DOCUMENTO,
                    '' MODELO,
                    0 NUMERO_CUPOM,
                    M.VALOR DINHEIRO,
                    0 CHEQUE,
                    0 CARTAO_DEBITO,
                    0 CARTAO_CREDITO,
                    0 CONVENIO,
                    0 VOUCHER,
                    0 TICKET,
                    0 PIX,
                    0 BOLETO,
                    0 APRAZO,
                    0 VALOR_TROCO,
                    0 VALOR_LIQUIDO,
                    '' CLIENTE,
                    TO_CHAR(M.DATA_CRIACAO, 'hh24:mi:ss') DATA_CRIACAO,
                    'OK',
                    '' BANDEIRA,
                    1 ORDEM
              FROM VORTA_PDV.FECHAMENTO F
             INNER JOIN VORTA_PDV.MOVIMENTO_BANCARIO M
                ON M.ID_FECHAMENTO = F.ID_FECHAMENTO
             INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA P
                ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA
             WHERE M.CODIGO_HISTORICO = P.SEQUENCIAL_HIST_ABERTURA
               AND TRUNC(NVL(F.DATA_ABERTURA,F.DATA_FECHAMENTO)) = TRUNC(:P_DATA_INI)
               AND F.SEQUENCIAL_PDV = decode(NVL(:P_SEQUENCIAL_PDV,0),0,F.SEQUENCIAL_PDV,:P_SEQUENCIAL_PDV)
               AND F.ID_USUARIO = decode(NVL(:P_ID_USUARIO,0),0,F.ID_USUARIO,:P_ID_USUARIO)
               AND F.SEQUENCIAL_PDV IN (SELECT PDV_E.SEQUENCIAL_PDV FROM VORTA_PDV.PDV PDV_E WHERE PDV_E.CODIGO_EMPRESA = :CODIGO_EMPRESA)

            UNION ALL
            SELECT 'SANGRIAS' AS TIPO,
                   0 ID_FECHAMENTO,
                   0 DOCUMENTO,
                   '' MODELO,
                   0 NUMERO_CUPOM,
                   M.VALOR DINHEIRO,
                   0 CHEQUE,
                   0 CARTAO_DEBITO,
                   0 CARTAO_CREDITO,
                   0 CONVENIO,
                   0 VOUCHER,
                   0 TICKET,
                   0 PIX,
                   0 BOLETO,
                   0 APRAZO,
                   0 VALOR_TROCO,
                   0 VALOR_LIQUIDO,
                   '' CLIENTE,
                   TO_CHAR(M.DATA_CRIACAO, 'hh24:mi:ss') DATA_CRIACAO,
                   'OK',
                   '' BANDEIRA,
                   2 ORDEM
              FROM VORTA_PDV.FECHAMENTO F
             INNER JOIN VORTA_PDV.MOVIMENTO_BANCARIO M
                ON M.ID_FECHAMENTO = F.ID_FECHAMENTO
             INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA P
                ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA
             WHERE M.CODIGO_HISTORICO = P.SEQUENCIAL_HIST_SANGRIA
               AND TRUNC(NVL(F.DATA_ABERTURA,F.DATA_FECHAMENTO)) = TRUNC(:P_DATA_INI)
               AND F.SEQUENCIAL_PDV = decode(NVL(:P_SEQUENCIAL_PDV,0),0,F.SEQUENCIAL_PDV,:P_SEQUENCIAL_PDV)
               AND F.ID_USUARIO = decode(NVL(:P_ID_USUARIO,0),0,F.ID_USUARIO,:P_ID_USUARIO)
               AND F.SEQUENCIAL_PDV IN (SELECT PDV_E.SEQUENCIAL_PDV FROM VORTA_PDV.PDV PDV_E WHERE PDV_E.CODIGO_EMPRESA = :CODIGO_EMPRESA)

            UNION ALL
            SELECT 'SUPRIMENTOS' AS TIPO,
                   0 ID_FECHAMENTO,
                   0 DOCUMENTO,
                   '' MODELO,
                   0 NUMERO_CUPOM,
                   M.VALOR DINHEIRO,
                   0 CHEQUE,
                   0 CARTAO_DEBITO,
                   0 CARTAO_CREDITO,
                   0 CONVENIO,
                   0 VOUCHER,
                   0 TICKET,
                   0 PIX,
                   0 BOLETO,
                   0 APRAZO,
                   0 VALOR_TROCO,
                   0 VALOR_LIQUIDO,
                   '' CLIENTE,
                   TO_CHAR(M.DATA_CRIACAO, 'hh24:mi:ss') DATA_CRIACAO,
                   'OK',
                   '' BANDEIRA,
                   3 ORDEM
              FROM VORTA_PDV.FECHAMENTO F
             INNER JOIN VORTA_PDV.MOVIMENTO_BANCARIO M
                ON M.ID_FECHAMENTO = F.ID_FECHAMENTO
             INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA P
                ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA
             WHERE M.CODIGO_HISTORICO = P.SEQUENCIAL_HIST_SUPRIMENTOS
               AND TRUNC(NVL(F.DATA_ABERTURA,F.DATA_FECHAMENTO)) = TRUNC(:P_DATA_INI)
               AND F.SEQUENCIAL_PDV = decode(NVL(:P_SEQUENCIAL_PDV,0),0,F.SEQUENCIAL_PDV,:P_SEQUENCIAL_PDV)
               AND F.ID_USUARIO = decode(NVL(:P_ID_USUARIO,0),0,F.ID_USUARIO,:P_ID_USUARIO)
               AND F.SEQUENCIAL_PDV IN (SELECT PDV_E.SEQUENCIAL_PDV FROM VORTA_PDV.PDV PDV_E WHERE PDV_E.CODIGO_EMPRESA = :CODIGO_EMPRESA)

            UNION ALL

            SELECT 'VENDAS' AS TIPO,
                   0 ID_FECHAMENTO,
                   COALESCE(NUMERO_DOCUMENTO, NUMERO_CUPOM) DOCUMENTO,
                   CASE
                     WHEN (PE.SEQUENCIAL_CATEGORIA_NFE =
                          C.SEQUENCIAL_CATEGORIA_PEDIDO) THEN
                      'NFE'
                     WHEN (C.ID_MODELO_DOCUMENTO_EFD = PE.SAT_ID_MODELO_DOCUMENTO) THEN
                      'CFE'
                     ELSE
                      'NFCE'
                   END MODELO,
                   C.NUMERO_CUPOM,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN
                          R.VALOR + C.VALOR_TROCO
                         ELSE
                          0
                       END) DINHEIRO,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '02' THEN
                          R.VALOR
                         ELSE
                          0
                       END) CHEQUE,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '04' THEN
                          R.VALOR
                         ELSE
                          0
                       END) CARTAO_DEBITO,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '03' THEN
                          R.VALOR
                         ELSE
                          0
                       END) CARTAO_CREDITO,
                   SUM(CASE
                         WHEN (FP.CODIGO_FORMA_PGTO_SEFAZ = '05') AND (FP.TIPO_PAGAMENTO = '4') THEN
                          R.VALOR
                         ELSE
                          0
                       END) CONVENIO,
                   SUM(CASE
                         WHEN FP.TIPO_PAGAMENTO = 7 THEN
                           R.VALOR
                         ELSE
                           0
                       END) VOUCHER,
                   SUM(CASE
                         WHEN FP.TIPO_PAGAMENTO = 8 THEN
                           R.VALOR
                         ELSE
                           0
                       END) TICKET,
                   SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '17' THEN
                           R.VALOR
                         ELSE
                           0
                       END) PIX,
                     SUM(CASE
                         WHEN FP.CODIGO_FORMA_PGTO_SEFAZ = '15' THEN
                           R.VALOR
                         ELSE
                           0
                       END) BOLETO,
                   SUM(CASE
                         WHEN (FP.CODIGO_FORMA_PGTO_SEFAZ = '05') AND (FP.TIPO_PAGAMENTO = '11') THEN
                          R.VALOR
                         ELSE
                          0
                       END) APRAZO,
                   C.VALOR_TROCO,
                   C.VALOR_LIQUIDO,
                   CL.CODIGO_CLIENTE || '-' || CL.RAZAO_SOCIAL CLIENTE,
                   TO_CHAR(C.CRIACAO_DATA, 'hh24:mi:ss') DATA_CRIACAO,
                   CASE
                     WHEN (PDV.MODO_INTEGRACAO = 'ONLINE') AND (C.SITUACAO IN ('A','C')) THEN
                       'OK'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.SITUACAO = C.SITUACAO_SEFAZ) AND (C.SITUACAO IN ('A','C') ) THEN
                       'OK'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.TIPO_EMISSAO_NFCE <> 1) AND (C.SITUACAO = 'D')AND(C.SITUACAO_SEFAZ = 'D') THEN
                       'TR'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.SITUACAO <> C.SITUACAO_SEFAZ) AND (C.SITUACAO IN ('A','C'))THEN
                       'ST'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.SITUACAO = 'D') AND (C.SITUACAO_SEFAZ IN ('A','C')) AND (FC.SITUACAO = 'G') AND (NVL(LENGTH(FC.ERRO_PROCESSAMENTO),0) > 0) THEN
                       'ER'
                     WHEN (PDV.MODO_INTEGRACAO = 'OFFLINE') AND (C.SITUACAO = 'D') AND (C.SITUACAO_SEFAZ IN ('A','C')) AND (FC.SITUACAO = 'G') AND (NVL(LENGTH(FC.ERRO_PROCESSAMENTO),0) = 0) THEN
                       'AP'
                   END STATUS,
                   MAX(NVL(CO.BANDEIRA,CO.DESCRICAO)) BANDEIRA,
                   4 ORDEM
              FROM VORTA_PDV.FECHAMENTO F
             INNER JOIN VORTA_PDV.PDV PDV
                ON PDV.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV
             INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA PE
                ON PE.CODIGO_EMPRESA = PDV.CODIGO_EMPRESA
             LEFT JOIN VORTA_PDV.CUPOM C
                ON C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV
               AND C.ID_USUARIO = F.ID_USUARIO
               AND C.CODIGO_EMPRESA = PE.CODIGO_EMPRESA
              LEFT JOIN VORTA_PDV.CUPOM_RECEBIMENTO R
                ON R.ID_CUPOM = C.ID_CUPOM
             INNER JOIN VORTA_PDV.FORMA_PAGAMENTO FP
                ON FP.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO
              LEFT JOIN VORTA_PDV.CLIENTE CL
                ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE
              LEFT JOIN VORTA_PDV.TEF_OPERACAO TV
                ON TV.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO
               AND TV.TEF_TIPO = 'CRT'
              LEFT JOIN VORTA_PDV.TEF_OPERACAO TC
                ON TC.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO
               AND TC.TEF_TIPO = 'CNC'
              LEFT JOIN VORTA_PDV.FILA_RECEPCAO_CUPOM FC
                ON FC.ID_FILA_RECEPCAO_CUPOM = C.ID_FILA_RECEPCAO_CUPOM
              LEFT JOIN VORTA_PDV.CARTAO_OPERADORA CO
                ON CO.ID_CARTAO_OPERADORA = R.ID_CARTAO_OPERADORA
             WHERE ( (NVL(C.SITUACAO_SEFAZ,C.SITUACAO) = 'A') OR (C.TIPO_EMISSAO_NFCE <> 1 AND C.SITUACAO = 'D') )
               AND ( (NVL(R.ORIGEM,'M') = 'M') OR
                     (TV.ID_TEF_OPERACAO IS NOT NULL AND TC.ID_TEF_OPERACAO IS NULL) )
               AND C.CRIACAO_DATA BETWEEN NVL(F.DATA_ABERTURA,F.DATA_FECHAMENTO) AND F.DATA_FECHAMENTO
               AND TRUNC(NVL(F.DATA_ABERTURA,F.DATA_FECHAMENTO)) = TRUNC(:P_DATA_INI)
               AND ((F.SEQUENCIAL_PDV = decode(NVL(:P_SEQUENCIAL_PDV,0),0,F.SEQUENCIAL_PDV,:P_SEQUENCIAL_PDV) AND :P_SEQUENCIAL_PDV > 0) OR
                    ((PDV.CODIGO_EMPRESA = :CODIGO_EMPRESA) AND :P_SEQUENCIAL_PDV = 0) )
               AND F.ID_USUARIO = decode(NVL(:P_ID_USUARIO,0),0,F.ID_USUARIO,:P_ID_USUARIO)
               AND F.SEQUENCIAL_PDV IN (SELECT PDV_E.SEQUENCIAL_PDV FROM VORTA_PDV.PDV PDV_E WHERE PDV_E.CODIGO_EMPRESA = :CODIGO_EMPRESA)
             GROUP BY NUMERO_DOCUMENTO,
                      NUMERO_CUPOM,
                      C.VALOR_TROCO,
                      C.CODIGO_EMPRESA,
                      C.NUMERO_CUPOM,
                      C.VALOR_LIQUIDO,
                      CL.CODIGO_CLIENTE,
                      CL.RAZAO_SOCIAL,
                      PE.SEQUENCIAL_CATEGORIA_NFE,
                      C.SEQUENCIAL_CATEGORIA_PEDIDO,
                      C.ID_MODELO_DOCUMENTO_EFD,
                      PE.SAT_ID_MODELO_DOCUMENTO,
                      C.CRIACAO_DATA,
                      PDV.MODO_INTEGRACAO,
                      C.SITUACAO,
                      C.SITUACAO_SEFAZ,
                      C.TIPO_EMISSAO_NFCE,
                      FC.SITUACAO,
                      FC.ERRO_PROCESSAMENTO
                      )
     WHERE :TOTALIZADO = 1
 )
 ORDER BY ORDEM, NUMERO_CUPOM, DATA_CRIACAO)SQL");

// NFC-e and NF-e number ranges voided during the closing, or on the day by the
// company's terminals (qryINUTILIZACOES_BDE).
const QString kInutilizacoes = QStringLiteral(R"SQL(SELECT *
  FROM (

    SELECT CAST('NFCE' AS VARCHAR2(5)) ROTINA,
           CAST(2 AS INTEGER) ORDEM,
           NFCE.NUMERO_INICIAL,
           NFCE.NUMERO_FINAL,
           NFCE.SERIE,
           NFCE.MOTIVO,
           NFCE.DATA_CRIACAO,
           NFCE.NUMERO_PROTOCOLO,
           CASE WHEN NFCE.FORMA_CRIACAO = 'A' THEN 'AUTOMÁTICA'
                ELSE 'MANUAL'
           END FORMA_CRIACAO,
           NFCE.ID_FECHAMENTO,
           NFCE.ID_NFCE_INUTILIZACAO ID_INUTILIZACAO,
           NFCE.ID_PDV
      FROM VORTA_PDV.NFCE_INUTILIZACAO NFCE

     UNION ALL

    SELECT CAST('NFE' AS VARCHAR2(5)) ROTINA,
           CAST(1 AS INTEGER) ORDEM,
           NFE.NUMERO_INICIAL ,
           NFE.NUMERO_FINAL,
           NFE.SERIE,
           NFE.MOTIVO,
           NFE.DATA_CRIACAO,
           NFE.NUMERO_PROTOCOLO,
           CAST('MANUAL' AS VARCHAR2(10)),
           NFE.ID_FECHAMENTO,
           NFE.ID_INUTILIZACAO_NFE ID_INUTILIZACAO,
           NFE.ID_PDV
      FROM VORTA_PDV.INUTILIZACAO_NFE NFE
     ORDER BY 2,5,3,4,7
       )T
  INNER JOIN VORTA_PDV.FECHAMENTO F
    ON F.ID_FECHAMENTO        = T.ID_FECHAMENTO
  WHERE (:TOTALIZADO = 0 AND F.ID_FECHAMENTO = :ID_FECHAMENTO) OR
        (:TOTALIZADO = 1 
         AND TRUNC(F.DATA_ABERTURA) = TRUNC(:P_DATA_INI)
         AND F.ID_USUARIO = DECODE(:P_ID_USUARIO, 0, F.ID_USUARIO, :P_ID_USUARIO)
         AND T.ID_PDV = DECODE(:ID_PDV, 0, T.ID_PDV, :ID_PDV)
         AND F.SEQUENCIAL_PDV IN (SELECT PDV_E.SEQUENCIAL_PDV FROM VORTA_PDV.PDV PDV_E WHERE PDV_E.CODIGO_EMPRESA = :CODIGO_EMPRESA)
         ))SQL");

// Contingency documents of the closing (or of the company's closings of the
// day) still waiting for transmission (qryDocumentosPendentes_BDE).
const QString kDocumentosPendentes = QStringLiteral(R"SQL(SELECT C.NUMERO_CUPOM,
       CASE WHEN C.NUMERO_DOCUMENTO IS NULL THEN 'NFCE' ELSE 'NFE' END MODELO,
       COALESCE(C.NUMERO_DOCUMENTO,C.NUMERO_CUPOM) DOCUMENTO,
       C.CHAVE_ACESSO,
       C.VALOR_LIQUIDO
  FROM VORTA_PDV.CUPOM C,
       VORTA_PDV.FECHAMENTO F
 WHERE C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV
   AND NVL(C.ID_FECHAMENTO, C.ID_FECHAMENTO_OFFLINE) = F.ID_FECHAMENTO
   AND C.TIPO_EMISSAO_NFCE <> 1
   AND C.SITUACAO = 'D'
   AND F.EXISTE_DOCUMENTO_PENDENTE = 1
   AND ((F.ID_FECHAMENTO = :ID_FECHAMENTO AND :TOTALIZADO = 0)
        OR
        (:TOTALIZADO = 1
         AND TRUNC(F.DATA_ABERTURA) = TRUNC(:P_DATA_INI)
         AND F.SEQUENCIAL_PDV = decode(NVL(:P_SEQUENCIAL_PDV,0) , 0, F.SEQUENCIAL_PDV, :P_SEQUENCIAL_PDV)
         AND F.ID_USUARIO     = decode(NVL(:P_ID_USUARIO,0)     , 0, F.ID_USUARIO    , :P_ID_USUARIO)
         AND F.SEQUENCIAL_PDV IN (SELECT PDV_E.SEQUENCIAL_PDV FROM VORTA_PDV.PDV PDV_E WHERE PDV_E.CODIGO_EMPRESA = :CODIGO_EMPRESA)))
  ORDER BY NUMERO_CUPOM)SQL");

// Card payments per card operator; a payment without a matching tariff
// counts as credit or debit by its payment form (qryResumoOperadoras_BDE).
const QString kResumoOperadoras = QStringLiteral(R"SQL(SELECT OC.DESCRICAO, SUM(DECODE(NVL(OC.TIPO_CREDITO_DEBITO, DECODE(FP.CODIGO_FORMA_PGTO_SEFAZ, '03', 'C', 'D')), 'C', 0, R.VALOR)) VALOR_DEBITO,
       SUM(DECODE(NVL(OC.TIPO_CREDITO_DEBITO, DECODE(FP.CODIGO_FORMA_PGTO_SEFAZ, '03', 'C', 'D')), 'D', 0, R.VALOR)) VALOR_CREDITO,
       SUM(R.VALOR) TOTAL
  FROM VORTA_PDV.FECHAMENTO F
 INNER JOIN VORTA_PDV.CUPOM C
    ON C.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV
   AND C.ID_USUARIO = F.ID_USUARIO
   AND C.CRIACAO_DATA BETWEEN F.DATA_ABERTURA AND F.DATA_FECHAMENTO 
 INNER JOIN VORTA_PDV.PDV PDV
    ON PDV.SEQUENCIAL_PDV = F.SEQUENCIAL_PDV
 INNER JOIN VORTA_PDV.PARAMETRO_EMPRESA PE
    ON PE.CODIGO_EMPRESA = PDV.CODIGO_EMPRESA
  LEFT JOIN VORTA_PDV.CUPOM_RECEBIMENTO R
    ON R.ID_CUPOM = C.ID_CUPOM
  LEFT JOIN VORTA_PDV.TEF_OPERACAO TV
    ON TV.ID_CUPOM_RECEBIMENTO  = R.ID_CUPOM_RECEBIMENTO
   AND TV.TEF_TIPO = 'CRT'
  LEFT JOIN VORTA_PDV.TEF_OPERACAO TC
    ON TC.ID_CUPOM_RECEBIMENTO  = R.ID_CUPOM_RECEBIMENTO
   AND TC.TEF_TIPO = 'CNC'
 INNER JOIN VORTA_PDV.FORMA_PAGAMENTO FP
    ON FP.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO
  LEFT JOIN VORTA_PDV.CLIENTE CL
    ON CL.CODIGO_CLIENTE = C.CODIGO_CLIENTE
  LEFT JOIN 
       (SELECT OC.DESCRICAO, OC.REDE, OT.TIPO_CREDITO_DEBITO, OT.TIPO_VOUCHER
          FROM VORTA_PDV.CARTAO_OPERADORA OC, VORTA_PDV.CARTAO_TARIFA OT
         WHERE OC.ID_CARTAO_OPERADORA = OT.ID_CARTAO_OPERADORA)OC
     ON OC.REDE                  = R.REDE_CARTAO
    AND OC.DESCRICAO            = R.NOME_ADM_CARTAO
    AND OC.TIPO_CREDITO_DEBITO  = R.TIPO_CREDITO_DEBITO
    AND OC.TIPO_VOUCHER         = R.TIPO_VOUCHER

 WHERE FP.CODIGO_FORMA_PGTO_SEFAZ IN ('03', '04')
   AND ((C.SITUACAO = 'A') OR
       (C.TIPO_EMISSAO_NFCE <> 1 AND C.SITUACAO = 'D'))
   AND ((NVL(R.ORIGEM, 'M') = 'M') OR
       ( TV.ID_TEF_OPERACAO IS NOT NULL AND TC.ID_TEF_OPERACAO IS NULL ))

   AND ( (:TOTALIZADO = 0 AND F.ID_FECHAMENTO = :ID_FECHAMENTO)OR
         (:TOTALIZADO = 1 
          AND TRUNC(F.DATA_ABERTURA) = TRUNC(:P_DATA_INI)
          AND F.SEQUENCIAL_PDV = decode(NVL(:P_SEQUENCIAL_PDV,0),0,F.SEQUENCIAL_PDV,:P_SEQUENCIAL_PDV) 
          AND F.ID_USUARIO = decode(NVL(:P_ID_USUARIO,0),0,F.ID_USUARIO,:P_ID_USUARIO)
          AND PDV.CODIGO_EMPRESA = :CODIGO_EMPRESA)
       )
 GROUP BY OC.DESCRICAO)SQL");

// Coupons the terminal listed at its closing that the back office does not
// hold (qryCuponsEmFalta).
const QString kCuponsEmFalta = QStringLiteral(R"SQL(SELECT T.*
  FROM (
      SELECT c.id_cupom_offline, c.situacao
        FROM vorta_pdv.conciliacao_pdv c
       WHERE c.id_fechamento = :p_id_fechamento
      MINUS 
      (SELECT c.id_cupom_offline, NVL(c.situacao_sefaz,c.situacao)
        FROM vorta_pdv.cupom c, vorta_pdv.fechamento f
       WHERE f.id_fechamento = :p_id_fechamento
         AND c.criacao_data BETWEEN f.data_abertura AND f.data_fechamento))T
WHERE :TOTALIZADO = 0  
UNION       
SELECT T.*
  FROM (
      SELECT c.id_cupom_offline, c.situacao
        FROM vorta_pdv.conciliacao_pdv c, vorta_pdv.fechamento f
       WHERE c.id_fechamento = f.id_fechamento
         AND trunc(f.data_abertura) = trunc(:p_data_ini)
         AND f.sequencial_pdv IN (SELECT p.sequencial_pdv FROM vorta_pdv.pdv p WHERE p.codigo_empresa = :p_codigo_empresa)
      MINUS 
      (SELECT c.id_cupom_offline, NVL(c.situacao_sefaz,c.situacao)
        FROM vorta_pdv.cupom c, 
             (SELECT MIN(f.data_abertura) data_abertura,
                     MAX(f.data_fechamento) data_fechamento
                FROM vorta_pdv.fechamento f
               WHERE trunc(f.data_abertura) = trunc(:p_data_ini)
                 AND f.sequencial_pdv IN (SELECT p.sequencial_pdv FROM vorta_pdv.pdv p WHERE p.codigo_empresa = :p_codigo_empresa)
               ) f
       WHERE c.criacao_data BETWEEN f.data_abertura AND f.data_fechamento
         AND c.situacao_sefaz IS NOT NULL
         AND c.codigo_empresa = :p_codigo_empresa)    )T
WHERE :TOTALIZADO = 1)SQL");

// The error of the closing's latest reception-queue entry (or of each of the
// company's closings of the day) (qryMensagemIntegracao).
const QString kMensagemIntegracao = QStringLiteral(R"SQL(SELECT *
  FROM (SELECT NVL(LENGTH(NVL(FR.ERRO_PROCESSAMENTO, FE.EPROCESSAMENTO)), 0) TAM,
               NVL(FR.ERRO_PROCESSAMENTO, FE.EPROCESSAMENTO) MSG_INTEGRACAO
          FROM VORTA_PDV.FECHAMENTO FE
         INNER JOIN VORTA_PDV.FILA_RECEPCAO_FECHAMENTO FR
            ON FR.ID_FECHAMENTO_RETAGUARDA = FE.ID_FECHAMENTO
         INNER JOIN VORTA_PDV.PDV PD
            ON FE.SEQUENCIAL_PDV = PD.SEQUENCIAL_PDV
         WHERE ((FE.ID_FECHAMENTO = :P_ID_FECHAMENTO AND :P_TOTALIZADO = 0) OR
               (TRUNC(FE.DATA_ABERTURA) = TRUNC(:P_DATA_INI) AND
               PD.CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND 
               :P_TOTALIZADO = 1 AND
               FE.SEQUENCIAL_PDV = DECODE(NVL(:P_SEQUENCIAL_PDV, 0),
                                              0,
                                              FE.SEQUENCIAL_PDV,
                                              :P_SEQUENCIAL_PDV)))
           AND FR.ID_FILA_RECEPCAO_FECHAMENTO =
               (SELECT MAX(FR1.ID_FILA_RECEPCAO_FECHAMENTO)
                  FROM VORTA_PDV.FILA_RECEPCAO_FECHAMENTO FR1
                 WHERE FR1.ID_FECHAMENTO_RETAGUARDA = FE.ID_FECHAMENTO)

        ) X
 WHERE X.MSG_INTEGRACAO IS NOT NULL)SQL");

} // namespace rg::reports::movimento_caixa
