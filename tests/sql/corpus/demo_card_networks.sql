-- The framework's example screen of card networks (TF_DemoRedeCartao): its
-- list, the next code of a new network and the statements of its editor.
-- The statements carry no program tag.

-- @case demo_card_networks.list
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (2, 'REDE')
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (1, 'CIELO')
-- @expect [{"ID_CARTAO_REDE":1,"DESCRICAO":"CIELO"},{"ID_CARTAO_REDE":2,"DESCRICAO":"REDE"}]
SELECT ID_CARTAO_REDE, DESCRICAO
FROM VORTA_PDV.CARTAO_REDE
ORDER BY ID_CARTAO_REDE
/

-- The code of a new network: one above the highest.
-- @case demo_card_networks.next_code
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (1, 'CIELO')
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (7, 'REDE')
-- @expect [{"SEQUENCIAL":8}]
SELECT NVL(MAX(ID_CARTAO_REDE),0)+1 SEQUENCIAL FROM VORTA_PDV.CARTAO_REDE
/

-- With no network yet the first code is 1.
-- @case demo_card_networks.next_code_empty
-- @expect [{"SEQUENCIAL":1}]
SELECT NVL(MAX(ID_CARTAO_REDE),0)+1 SEQUENCIAL FROM VORTA_PDV.CARTAO_REDE
/

-- @case demo_card_networks.insert
-- @param ID_CARTAO_REDE num 3
-- @param DESCRICAO text STONE
-- @expect-rows 1
-- @check SELECT ID_CARTAO_REDE, DESCRICAO FROM VORTA_PDV.CARTAO_REDE
-- @check-expect [{"ID_CARTAO_REDE":3,"DESCRICAO":"STONE"}]
insert into VORTA_PDV.CARTAO_REDE
  (ID_CARTAO_REDE, DESCRICAO)
values
  (:ID_CARTAO_REDE, :DESCRICAO)
/

-- The key itself may change; the other row stays.
-- @case demo_card_networks.update
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (1, 'CIELO')
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (2, 'REDE')
-- @param ID_CARTAO_REDE num 5
-- @param DESCRICAO text CIELO LIO
-- @param OLD_ID_CARTAO_REDE num 1
-- @expect-rows 1
-- @check SELECT ID_CARTAO_REDE, DESCRICAO FROM VORTA_PDV.CARTAO_REDE ORDER BY ID_CARTAO_REDE
-- @check-expect [{"ID_CARTAO_REDE":2,"DESCRICAO":"REDE"},{"ID_CARTAO_REDE":5,"DESCRICAO":"CIELO LIO"}]
update VORTA_PDV.CARTAO_REDE
set
  ID_CARTAO_REDE = :ID_CARTAO_REDE,
  DESCRICAO = :DESCRICAO
where
  ID_CARTAO_REDE = :OLD_ID_CARTAO_REDE
/

-- The row of the statement above, locked and read again before a save
-- writes it (and read back after it), to compare it with the row as listed.
-- @case demo_card_networks.lock_row
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (1, 'CIELO')
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (2, 'REDE')
-- @param OLD_ID_CARTAO_REDE num 1
-- @expect-rows 1
SELECT * FROM VORTA_PDV.CARTAO_REDE WHERE ID_CARTAO_REDE = :OLD_ID_CARTAO_REDE FOR UPDATE NOWAIT
/

-- @case demo_card_networks.delete
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (1, 'CIELO')
-- @setup INSERT INTO VORTA_PDV.CARTAO_REDE (ID_CARTAO_REDE, DESCRICAO) VALUES (2, 'REDE')
-- @param OLD_ID_CARTAO_REDE num 2
-- @expect-rows 1
-- @check SELECT ID_CARTAO_REDE FROM VORTA_PDV.CARTAO_REDE
-- @check-expect [{"ID_CARTAO_REDE":1}]
delete from VORTA_PDV.CARTAO_REDE
where
  ID_CARTAO_REDE = :OLD_ID_CARTAO_REDE
/
