-- =====================================================================
-- Schema VORTA_NFE: electronic fiscal documents
-- =====================================================================

-- Manager eDoc connection of a company and related settings.
-- EDOC_PORTA is the TCP port as text, EDOC_DELIMITADOR the field
-- delimiter of the Manager replies, IMPRESSORAS_EDOC the Manager
-- printers separated by semicolons, EDOC_MOTIVOS_CONTINGENCIA the usual
-- contingency reasons separated by semicolons.
-- IDENTIFICACAO_AMBIENTE_NFE: 1 production, 2 homologation.
-- EDOC_SENHA is sent to the Manager as it is stored: the column keeps
-- the Manager's password in clear, so grant SELECT on this table only to
-- the back-office role.
CREATE TABLE VORTA_NFE.PARAMETROS (
  CODIGO_EMPRESA          NUMBER(4)     NOT NULL,
  EDOC_HOST               VARCHAR2(100),
  EDOC_PORTA              VARCHAR2(10),
  EDOC_GRUPO              VARCHAR2(60),
  EDOC_USUARIO            VARCHAR2(60),
  EDOC_SENHA              VARCHAR2(60),
  EDOC_DELIMITADOR        VARCHAR2(5),
  EDOC_SERIE_SCAN         NUMBER(3),
  EDOC_MOTIVOS_CONTINGENCIA VARCHAR2(1000),
  IMPRESSORAS_EDOC        VARCHAR2(1000),
  VERSAO_CTE_MODAL        VARCHAR2(10),
  QTD_DIAS_NOTIFICACAO    NUMBER(4),
  IDENTIFICACAO_AMBIENTE_NFE NUMBER(1)  DEFAULT 2,
  CONSTRAINT PK_PARAMETROS_NFE PRIMARY KEY (CODIGO_EMPRESA),
  CONSTRAINT FK_PARAMETROS_NFE_EMPRESA FOREIGN KEY (CODIGO_EMPRESA)
    REFERENCES VORTA_FIS.EMPRESA (CODIGO_EMPRESA),
  CONSTRAINT CK_PARAMETROS_NFE_AMBIENTE CHECK (IDENTIFICACAO_AMBIENTE_NFE IN (1, 2))
);
