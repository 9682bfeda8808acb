-- =====================================================================
-- Schema VORTA_GER: general management
-- =====================================================================

-- Commitment codes (empenho): the accounting account a receivable is
-- booked to. VORTA_FIS.CONTA_CONTABIL is created later, so the account
-- column carries no foreign key.
CREATE TABLE VORTA_GER.EMPENHO (
  CODIGO_EMPENHO          NUMBER(10)    NOT NULL,
  DESCRICAO               VARCHAR2(100) NOT NULL,
  CODIGO_CONTA_CONTABIL   NUMBER(10),
  CODIGO_EMPRESA          NUMBER(4),
  ATIVO                   NUMBER(1)     DEFAULT 1 NOT NULL,
  CONSTRAINT PK_EMPENHO PRIMARY KEY (CODIGO_EMPENHO),
  CONSTRAINT CK_EMPENHO_ATIVO CHECK (ATIVO IN (0, 1))
);

CREATE INDEX VORTA_GER.IX_EMPENHO_CONTA ON VORTA_GER.EMPENHO (CODIGO_CONTA_CONTABIL);
