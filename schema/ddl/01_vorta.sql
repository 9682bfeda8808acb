-- =====================================================================
-- Schema VORTA: system-wide support tables of the ERP
--   users and their company and program rights, Oracle error messages
--   shown to users, installation settings and the id-list table.
-- The schema users (VORTA, VORTA_GER, VORTA_FIS, VORTA_FIN, VORTA_PDV,
-- VORTA_VEN, VORTA_MAT, VORTA_NFE) are created by the DBA beforehand.
-- =====================================================================

-- Back-office users (database logins) and their default company.
-- CODIGO_EMPRESA_PADRAO is the company the session starts in
-- (VORTA.PKG_VORTA.GET_EMPRESA). VORTA_FIS.EMPRESA is created later,
-- so the company columns of this schema carry no foreign key.
CREATE TABLE VORTA.USUARIO_SISTEMA (
  ID_USUARIO_SISTEMA      NUMBER(6)     NOT NULL,
  USERNAME                VARCHAR2(30)  NOT NULL,
  NOME                    VARCHAR2(60)  NOT NULL,
  CODIGO_EMPRESA_PADRAO   NUMBER(4)     NOT NULL,
  EMAIL                   VARCHAR2(100),
  ATIVO                   NUMBER(1)     DEFAULT 1 NOT NULL,
  DATA_CADASTRO           DATE          DEFAULT SYSDATE,
  CONSTRAINT PK_USUARIO_SISTEMA PRIMARY KEY (ID_USUARIO_SISTEMA),
  CONSTRAINT UK_USUARIO_SISTEMA_USERNAME UNIQUE (USERNAME),
  CONSTRAINT CK_USUARIO_SISTEMA_ATIVO CHECK (ATIVO IN (0, 1))
);

-- Companies a user may work with: read by VORTA.PERMISSAO_EMPRESA.
CREATE TABLE VORTA.USUARIO_SISTEMA_EMPRESA (
  ID_USUARIO_SISTEMA      NUMBER(6)     NOT NULL,
  CODIGO_EMPRESA          NUMBER(4)     NOT NULL,
  CONSTRAINT PK_USUARIO_SISTEMA_EMPRESA PRIMARY KEY (ID_USUARIO_SISTEMA, CODIGO_EMPRESA),
  CONSTRAINT FK_USU_SIS_EMPRESA_USUARIO FOREIGN KEY (ID_USUARIO_SISTEMA)
    REFERENCES VORTA.USUARIO_SISTEMA (ID_USUARIO_SISTEMA) ON DELETE CASCADE
);

-- Programs (screens) of the ERP, identified by the number of their
-- program tag ("/*PRG# 9065*/").
CREATE TABLE VORTA.PROGRAMA (
  NUMERO_PROGRAMA         NUMBER(6)     NOT NULL,
  DESCRICAO               VARCHAR2(100) NOT NULL,
  MODULO                  VARCHAR2(30),
  CONSTRAINT PK_PROGRAMA PRIMARY KEY (NUMERO_PROGRAMA)
);

-- Restrictions of a user in a program: 1 = may not insert / update /
-- delete. No row means no restriction (GET_NO_INSERT, GET_NO_UPDATE,
-- GET_NO_DELETE of VORTA.PKG_VORTA).
CREATE TABLE VORTA.USUARIO_SISTEMA_PROGRAMA (
  ID_USUARIO_SISTEMA      NUMBER(6)     NOT NULL,
  NUMERO_PROGRAMA         NUMBER(6)     NOT NULL,
  NO_INSERT               NUMBER(1)     DEFAULT 0 NOT NULL,
  NO_UPDATE               NUMBER(1)     DEFAULT 0 NOT NULL,
  NO_DELETE               NUMBER(1)     DEFAULT 0 NOT NULL,
  CONSTRAINT PK_USUARIO_SISTEMA_PROGRAMA PRIMARY KEY (ID_USUARIO_SISTEMA, NUMERO_PROGRAMA),
  CONSTRAINT FK_USU_SIS_PROGRAMA_USUARIO FOREIGN KEY (ID_USUARIO_SISTEMA)
    REFERENCES VORTA.USUARIO_SISTEMA (ID_USUARIO_SISTEMA) ON DELETE CASCADE,
  CONSTRAINT FK_USU_SIS_PROGRAMA_PROGRAMA FOREIGN KEY (NUMERO_PROGRAMA)
    REFERENCES VORTA.PROGRAMA (NUMERO_PROGRAMA),
  CONSTRAINT CK_USU_SIS_PROGRAMA_NO_INSERT CHECK (NO_INSERT IN (0, 1)),
  CONSTRAINT CK_USU_SIS_PROGRAMA_NO_UPDATE CHECK (NO_UPDATE IN (0, 1)),
  CONSTRAINT CK_USU_SIS_PROGRAMA_NO_DELETE CHECK (NO_DELETE IN (0, 1))
);

-- Portuguese message shown to users for a raw Oracle error code
-- (VORTA.PKG_ERRO.MENSAGEM_ERRO). CODIGO_ERRO is the code as Oracle
-- writes it, for example ORA-00001.
CREATE TABLE VORTA.MENSAGEM_ERRO (
  CODIGO_ERRO             VARCHAR2(9)    NOT NULL,
  MENSAGEM                VARCHAR2(1000) NOT NULL,
  CONSTRAINT PK_MENSAGEM_ERRO PRIMARY KEY (CODIGO_ERRO)
);

-- Single-row settings of the installation (read column by column).
CREATE TABLE VORTA.CONFIG_VORTA (
  ID_CONFIG               NUMBER(1)     DEFAULT 1 NOT NULL,
  VERSAO_BANCO            VARCHAR2(20),
  DIRETORIO_XML_NFE       VARCHAR2(255),
  DIRETORIO_PDF_NFE       VARCHAR2(255),
  SERVIDOR_SMTP           VARCHAR2(100),
  PORTA_SMTP              NUMBER(5),
  EMAIL_REMETENTE         VARCHAR2(100),
  DIAS_GUARDA_LOG         NUMBER(4)     DEFAULT 90,
  CONSTRAINT PK_CONFIG_VORTA PRIMARY KEY (ID_CONFIG),
  CONSTRAINT CK_CONFIG_VORTA_UNICA CHECK (ID_CONFIG = 1)
);

-- Installation name (customer-specific behaviour is switched on it).
CREATE TABLE VORTA.PARAMETERS (
  NAME                    VARCHAR2(60)  NOT NULL,
  DESCRICAO               VARCHAR2(100),
  CONSTRAINT PK_PARAMETERS PRIMARY KEY (NAME)
);

-- Id lists handed from a screen to a query: one row per chosen value
-- under the caller's key; a value goes into exactly one data column.
-- The rows belong to the session that inserted them.
CREATE GLOBAL TEMPORARY TABLE VORTA.CLAUSULA_IN (
  CHAVE                   NUMBER(10)    NOT NULL,
  NUMERO                  NUMBER,
  CARACTER                VARCHAR2(4000),
  DATA                    DATE
) ON COMMIT PRESERVE ROWS;
