/*
 * Holds the SQL text of two report screens as raw string constants, sent to the database
 * unchanged. The ECF sales statements use named binds (:CODIGO_EMPRESA, :CODIGO_PDV,
 * :CODIGO_FORMA_PAGAMENTO, :CODIGO_USUARIO, :DATA_INICIAL, :DATA_FINAL), and for PDV, payment form
 * and user a 0 means no filter, through DECODE(:X, 0, column, :X). The sales analysis totals use
 * :CODIGO_EMPRESA, where 0 means every company, plus the two dates. The company lists and the
 * analysis totals keep only companies for which VORTA.PERMISSAO_EMPRESA returns 1. The search
 * statements are left open at the end so that the caller can append the company key.
 */
#include "reports/sales_report_sql.h"

namespace rg::reports::sql {

// The label is "(" plus the code formatted by to_char with '09', then ") " and the name. Oracle
// keeps a sign position in that format, so code 5 gives " 05" and the label reads "( 05) NAME".
// The outer ORDER BY uses the alias razao_social, which is this built label, so the list is sorted
// by the label text and that text starts with the padded code.
const char* const kEmpresasVendasECF = R"sql(select /*PRG #9104*/ * from(
select codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from vorta_fis.empresa
where VORTA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
)order by razao_social)sql";

const char* const kRelatorioVendasECF = R"sql(SELECT T.P_EMPRESA,
       T.P_PONTO_VENDA,
       T.P_FORMA_PAGAMENTO,
       T.P_USUARIO,
       T.P_PERIODO,
       T.SEQUENCIAL_NOTA_SAIDA,
       T.USUARIO_CONECTADO,
       T.CODIGO_PDV,
       T.NOME_PDV,
       T.DOCUMENTO CUPOM,
       T.DATA_EMISSAO,
       T.CODIGO_USUARIO,
       T.USUARIO_CRIACAO,
       T.NOME_USUARIO,
       T.CODIGO_CLIENTE,
       T.RAZAO_SOCIAL_CLIENTE,
       T.CODIGO_FORMA_PAGAMENTO,
       T.DESCRICAO_FORMA_PAGAMENTO,
       /*Verifico se ficou negativo e uso o valor original pois há dados de PDV que precisam ser calculados aqui, outros não*/
       CASE WHEN (T.VALOR <= 0) THEN
                  T.VALOR_ORIGINAL
            ELSE
                  T.VALOR
       END VALOR,
       T.DOCUMENTO
  FROM (SELECT /*PRG #9104*/
         DECODE(:CODIGO_EMPRESA,0,'< Todas >',V.CODIGO_EMPRESA || ' - ' || V.RAZAO_SOCIAL_EMPRESA) P_EMPRESA,
         DECODE(:CODIGO_PDV,0,'< Todos >',V.CODIGO_PDV || ' - ' || V.NOME_PDV) P_PONTO_VENDA,
         DECODE(:CODIGO_FORMA_PAGAMENTO,0,'< Todas >',FP.CODIGO_FORMA_PAGAMENTO || ' - ' ||
                DECODE(FP.TIPO_PAGAMENTO, 6, 'A Prazo', FP.DESCRICAO)) P_FORMA_PAGAMENTO,
         DECODE(:CODIGO_USUARIO,0,'< Todos >',V.CODIGO_USUARIO || ' - ' || V.NOME_USUARIO) P_USUARIO,
         TO_CHAR(:DATA_INICIAL, 'DD/MM/YYYY') || ' à ' || TO_CHAR(:DATA_FINAL, 'DD/MM/YYYY') P_PERIODO,
         V.SEQUENCIAL_NOTA_SAIDA,
         V.USUARIO_CONECTADO,
         V.CODIGO_PDV,
         V.NOME_PDV,
         V.DOCUMENTO CUPOM,
         V.DATA_EMISSAO,
         V.CODIGO_USUARIO,
         V.USUARIO_CRIACAO,
         V.NOME_USUARIO,
         V.CODIGO_CLIENTE,
         V.RAZAO_SOCIAL_CLIENTE,
         FP.CODIGO_FORMA_PAGAMENTO,
         FP.DESCRICAO DESCRICAO_FORMA_PAGAMENTO,
         FPV.VALOR,
         FPV.VALOR VALOR_ORIGINAL,
         V.DOCUMENTO
    FROM VORTA_PDV.V_VENDA_ECF           V,
         VORTA_PDV.FORMA_PAGAMENTO       FP,
         VORTA_PDV.FORMA_PAGAMENTO_VENDA FPV
   WHERE FP.ID_FORMA_PAGAMENTO(+) = FPV.ID_FORMA_PAGAMENTO
     AND FPV.SEQUENCIAL_NOTA_SAIDA(+) = V.SEQUENCIAL_NOTA_SAIDA
     AND V.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
     AND V.CODIGO_PDV = DECODE(:CODIGO_PDV, 0, V.CODIGO_PDV, :CODIGO_PDV)
     AND FP.CODIGO_FORMA_PAGAMENTO = DECODE(:CODIGO_FORMA_PAGAMENTO,0,FP.CODIGO_FORMA_PAGAMENTO,:CODIGO_FORMA_PAGAMENTO)
     AND V.CODIGO_USUARIO = DECODE(:CODIGO_USUARIO, 0, V.CODIGO_USUARIO, :CODIGO_USUARIO)
     AND V.CODIGO_EMPRESA = :CODIGO_EMPRESA
   GROUP BY V.CODIGO_EMPRESA,
            V.RAZAO_SOCIAL_EMPRESA,
            V.SEQUENCIAL_NOTA_SAIDA,
            V.USUARIO_CONECTADO,
            V.CODIGO_PDV,
            V.NOME_PDV,
            V.DOCUMENTO,
            V.DATA_EMISSAO,
            V.CODIGO_USUARIO,
            V.USUARIO_CRIACAO,
            V.NOME_USUARIO,
            V.CODIGO_CLIENTE,
            V.RAZAO_SOCIAL_CLIENTE,
            FP.CODIGO_FORMA_PAGAMENTO,
            FP.DESCRICAO,
            FP.TIPO_PAGAMENTO,
            FPV.VALOR) T
 ORDER BY T.CODIGO_PDV, 
          T.CODIGO_FORMA_PAGAMENTO, 
          T.DOCUMENTO)sql";

// Sums the amount of each payment form, ordered by description. Within each sale, the first
// payment row by tipo_pagamento is taken if its type is not 4 or 6. From that row the code
// subtracts the sale's payments of other types, less the net value of its related receivable
// titles whose issue date equals their original due date. Example: cash 100 and titles netting 80
// give 100 − (100 − 80) = 80. If there are no such titles, the difference is null and NVL makes it
// 0, so nothing is subtracted. If a row's result is below 0, the original amount is used.
const char* const kResumoFormasPagamento = R"sql(SELECT t.descricao_forma_pagamento,
       SUM(t.valor) valor
 FROM(      
SELECT /*PRG #9104*/
       X.descricao_forma_pagamento,
       /*Verifico se ficou negativo e uso o valor original pois há dados de PDV que precisam ser calculados aqui, outros não*/
       CASE when(x.valor<0) THEN
                 x.valor_original
            ELSE 
                 x.valor
       END valor     
FROM (
SELECT V.sequencial_nota_saida,
       FP.codigo_forma_pagamento,
       FP.descricao descricao_forma_pagamento,
       CASE WHEN (NOT FP.tipo_pagamento IN (4,6)) AND (ROW_NUMBER() OVER(PARTITION BY V.sequencial_nota_saida ORDER BY V.SEQUENCIAL_NOTA_SAIDA , FP.tipo_pagamento) = 1) THEN
                  FPV.valor -
                  /* valor_troco */
                  NVL(( (select sum(fpv2.valor) from vorta_pdv.forma_pagamento_venda fpv2, vorta_pdv.forma_pagamento fp2
                          where fp2.id_forma_pagamento     = fpv2.id_forma_pagamento
                            and fpv2.sequencial_nota_saida = V.sequencial_nota_saida
                            and fp2.tipo_pagamento         <> 6
                            and fp2.tipo_pagamento         <> 4
                         )
                        -
                       (select sum(ttr.valor_liquido)
                          from vorta_fin.transacao_titulo_receber      ttr,
                               vorta_fin.titulo_receber                tr,
                               vorta_fin.relacionamento_titulo_receber rtr
                         where ttr.sequencial_titulo_receber = tr.sequencial_titulo_receber
                           and tr.data_emissao               = tr.data_vencimento_original
                           and tr.sequencial_titulo_receber  = rtr.sequencial_titulo_receber
                           and rtr.sequencial_nota_saida     = V.sequencial_nota_saida))
                         , 0)
            ELSE FPV.valor END valor,
       fpv.valor valor_original    
  FROM vorta_pdv.v_venda_ecf V,
       vorta_pdv.forma_pagamento FP,
       vorta_pdv.forma_pagamento_venda FPV
 WHERE FP.id_forma_pagamento (+)     = FPV.id_forma_pagamento
   AND FPV.sequencial_nota_saida (+) = V.sequencial_nota_saida
   AND V.data_emissao                BETWEEN :data_inicial AND :data_final
   AND V.codigo_pdv                  = decode(:codigo_pdv, 0, V.codigo_pdv, :codigo_pdv)
   AND FP.codigo_forma_pagamento     = decode(:codigo_forma_pagamento, 0, FP.codigo_forma_pagamento, :codigo_forma_pagamento)
   AND V.codigo_usuario              = decode(:codigo_usuario, 0, V.codigo_usuario, :codigo_usuario)
   AND V.codigo_empresa              = :codigo_empresa
GROUP BY V.sequencial_nota_saida,
         FP.codigo_forma_pagamento,
         FP.descricao,
         FP.tipo_pagamento,
         FPV.valor
) X
)t
GROUP BY t.descricao_forma_pagamento
ORDER BY t.descricao_forma_pagamento)sql";

// Not a full statement yet: it ends at "CODIGO_EMPRESA =", so the caller must append the company
// key before it is sent.
const char* const kPesquisaPontoVenda = R"sql(SELECT /*PRG #9104*/ CODIGO_PDV "Código", NOME_PDV "Descrição" FROM VORTA_FIN.PDV WHERE CODIGO_EMPRESA =)sql";

// Lists only active payment forms, and shows type 6 with the fixed description 'A Prazo' instead
// of its own.
const char* const kPesquisaFormaPagamento = R"sql(SELECT /*PRG #9104*/ CODIGO_FORMA_PAGAMENTO "Código", DECODE(TIPO_PAGAMENTO,6,'A Prazo', DESCRICAO) "Descrição" FROM VORTA_PDV.FORMA_PAGAMENTO WHERE ATIVO = 1)sql";

// Lists the users linked to a company through USUARIO_EMPRESA. The EXISTS subquery is left open,
// so the appended company key must be followed by the closing parenthesis.
const char* const kPesquisaUsuario = R"sql(SELECT /*PRG #9104*/ U.ID_USUARIO "Código", U.USERNAME "Usuário", U.NOME "Nome"  FROM VORTA_PDV.USUARIO U WHERE EXISTS (SELECT 1 FROM VORTA_PDV.USUARIO_EMPRESA UE WHERE UE.ID_USUARIO = U.ID_USUARIO AND UE.CODIGO_EMPRESA = )sql";

// A UNION ALL row adds code 0 with the text '0 - < Todas >' to the permitted companies. The list
// is ordered by code, so that entry comes before any positive code. The second column has no
// alias, so callers read it by position.
const char* const kEmpresasAnaliseVenda = R"sql(select * from(
select codigo_empresa,
       codigo_empresa||' - '||nome_fantasia
from vorta_fis.empresa
where VORTA.PERMISSAO_EMPRESA(empresa.codigo_empresa) = 1
union all
select 0,
       '0 - < Todas >'   
  from dual   
)order by codigo_empresa)sql";

// Returns a single row of totals. Each column sums R.VALOR, with a null counted as 0, over the
// receipts whose SEFAZ code and/or TIPO_PAGAMENTO match that column's condition, and TOTAL adds
// the ten columns. Receipts count only if the coupon's situation is 'A', or 'D' with
// TIPO_EMISSAO_NFCE 9. Their origin must be 'M' (null counts as 'M'), or 'T' with no 'CNC' TEF
// operation on that receipt. TRUNC on the creation date makes both end days of the period count in
// full.
const char* const kRelatorioGeral = R"sql(SELECT DINHEIRO,
       CHEQUE,
       CREDITO,
       DEBITO,
       CONVENIO,
       TICKET,
       VOUCHER,
       BOLETO,
       PIX,
       APRAZO,
       (DINHEIRO + CHEQUE + CREDITO + DEBITO + CONVENIO + TICKET + VOUCHER+ BOLETO + PIX + APRAZO) TOTAL
  FROM (
       SELECT
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN NVL(R.VALOR,0) ELSE 0 END) DINHEIRO,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '02' THEN NVL(R.VALOR,0) ELSE 0 END) CHEQUE,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '03' THEN NVL(R.VALOR,0) ELSE 0 END) CREDITO,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '04' THEN NVL(R.VALOR,0) ELSE 0 END) DEBITO,
       SUM(CASE WHEN (P.CODIGO_FORMA_PGTO_SEFAZ = '05') AND (P.TIPO_PAGAMENTO = '4') THEN NVL(R.VALOR,0) ELSE 0 END) CONVENIO,
       SUM(CASE WHEN P.TIPO_PAGAMENTO = 7             THEN NVL(R.VALOR,0) ELSE 0 END) TICKET,
       SUM(CASE WHEN P.TIPO_PAGAMENTO = 8             THEN NVL(R.VALOR,0) ELSE 0 END) VOUCHER,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '15' THEN NVL(R.VALOR,0) ELSE 0 END) BOLETO,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '17' THEN NVL(R.VALOR,0) ELSE 0 END) PIX,
       SUM(CASE WHEN (P.CODIGO_FORMA_PGTO_SEFAZ = '05') AND (P.TIPO_PAGAMENTO = '11') THEN NVL(R.VALOR,0) ELSE 0 END) APRAZO
  FROM VORTA_PDV.CUPOM C,
       VORTA_PDV.CUPOM_RECEBIMENTO R,
       VORTA_PDV.FORMA_PAGAMENTO P
 WHERE C.ID_CUPOM = R.ID_CUPOM
   AND R.ID_FORMA_PAGAMENTO = P.ID_FORMA_PAGAMENTO
   AND C.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,C.CODIGO_EMPRESA,:CODIGO_EMPRESA)
   AND C.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VORTA_FIS.EMPRESA EP WHERE VORTA.PERMISSAO_EMPRESA(EP.CODIGO_EMPRESA) = 1)
   AND (TRUNC(C.CRIACAO_DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL)
   AND ((C.SITUACAO = 'A')OR((C.SITUACAO = 'D')AND(C.TIPO_EMISSAO_NFCE = 9)))
   AND ((NVL(R.ORIGEM,'M') = 'M') OR
        ((NVL(R.ORIGEM,'M') = 'T') AND
         (NOT EXISTS (SELECT 1 FROM VORTA_PDV.TEF_OPERACAO T
                       WHERE T.TEF_TIPO = 'CNC'
                         AND T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO))))   
))sql";

// Uses the same filters and column conditions as kRelatorioGeral, grouped by company. The company
// label is looked up in VORTA_PDV.EMPRESA by a scalar subquery. TOTAL here is its own SUM over the
// listed SEFAZ codes and types 7 and 8, not the sum of the columns beside it. The ORDER BY TOTAL
// DESC sits inside the inline view.
const char* const kRelatorioResumo = R"sql(SELECT (SELECT E.CODIGO_EMPRESA||' - '||E.NOME_FANTASIA
          FROM VORTA_PDV.EMPRESA E
         WHERE E.CODIGO_EMPRESA = CODIGO) EMPRESA,
       DINHEIRO,
       CHEQUE,
       CREDITO,
       DEBITO,
       CONVENIO,
       TICKET,
       VOUCHER,
       PIX,
       BOLETO,
       APRAZO,
       TOTAL
  FROM (
       SELECT
       C.CODIGO_EMPRESA CODIGO,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '01' THEN NVL(R.VALOR,0) ELSE 0 END) DINHEIRO,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '02' THEN NVL(R.VALOR,0) ELSE 0 END) CHEQUE,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '03' THEN NVL(R.VALOR,0) ELSE 0 END) CREDITO,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '04' THEN NVL(R.VALOR,0) ELSE 0 END) DEBITO,
       SUM(CASE WHEN (P.CODIGO_FORMA_PGTO_SEFAZ = '05') AND (P.TIPO_PAGAMENTO = '4') THEN NVL(R.VALOR,0) ELSE 0 END) CONVENIO,
       SUM(CASE WHEN P.TIPO_PAGAMENTO = 7             THEN NVL(R.VALOR,0) ELSE 0 END) TICKET,
       SUM(CASE WHEN P.TIPO_PAGAMENTO = 8             THEN NVL(R.VALOR,0) ELSE 0 END) VOUCHER,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '15' THEN NVL(R.VALOR,0) ELSE 0 END) BOLETO,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ = '17' THEN NVL(R.VALOR,0) ELSE 0 END) PIX,
       SUM(CASE WHEN (P.CODIGO_FORMA_PGTO_SEFAZ = '05') AND (P.TIPO_PAGAMENTO = '11') THEN NVL(R.VALOR,0) ELSE 0 END) APRAZO,
       SUM(CASE WHEN P.CODIGO_FORMA_PGTO_SEFAZ IN ('01','02','03','04','05','15','17') OR P.TIPO_PAGAMENTO IN (7,8) THEN NVL(R.VALOR,0) ELSE 0 END) TOTAL
  FROM VORTA_PDV.CUPOM C,
       VORTA_PDV.CUPOM_RECEBIMENTO R,
       VORTA_PDV.FORMA_PAGAMENTO P
 WHERE C.ID_CUPOM = R.ID_CUPOM
   AND R.ID_FORMA_PAGAMENTO = P.ID_FORMA_PAGAMENTO
   AND C.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA,0,C.CODIGO_EMPRESA,:CODIGO_EMPRESA)
   AND C.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VORTA_FIS.EMPRESA EP WHERE VORTA.PERMISSAO_EMPRESA(EP.CODIGO_EMPRESA) = 1)
   AND (TRUNC(C.CRIACAO_DATA) BETWEEN :DATA_INICIAL AND :DATA_FINAL)
   AND ((C.SITUACAO = 'A')OR((C.SITUACAO = 'D')AND(C.TIPO_EMISSAO_NFCE = 9)))
   AND ((NVL(R.ORIGEM,'M') = 'M') OR
       ((NVL(R.ORIGEM,'M') = 'T') AND
        (NOT EXISTS (SELECT 1 FROM VORTA_PDV.TEF_OPERACAO T 
                     WHERE T.TEF_TIPO = 'CNC'
                       AND T.ID_CUPOM_RECEBIMENTO = R.ID_CUPOM_RECEBIMENTO))))   
GROUP BY C.CODIGO_EMPRESA
ORDER BY TOTAL DESC
))sql";

} // namespace rg::reports::sql
