-- =====================================================================
-- Synonyms: tables of one schema reached under the name of another
-- =====================================================================

-- The terminals, also read and updated as VORTA_PDV.PDV.
CREATE SYNONYM VORTA_PDV.PDV FOR VORTA_FIN.PDV;

-- The companies, also read as VORTA_PDV.EMPRESA.
CREATE SYNONYM VORTA_PDV.EMPRESA FOR VORTA_FIS.EMPRESA;

-- The customers, also read as VORTA_PDV.CLIENTE.
CREATE SYNONYM VORTA_PDV.CLIENTE FOR VORTA_FIN.CLIENTE;
