# The terminal-check command: the refusal once on standard output, the cause
# of the failed call once on standard error.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(DB ${WORK}/check.db)

function(run expect_rc)
  execute_process(COMMAND ${RETAGUARDA} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expect_rc)
    message(FATAL_ERROR "retaguarda ${ARGN}: exit ${rc}, expected ${expect_rc}\nout: ${out}\nerr: ${err}")
  endif()
  set(LAST_OUT "${out}" PARENT_SCOPE)
  set(LAST_ERR "${err}" PARENT_SCOPE)
endfunction()

run(0 init --db ${DB})
# an offline terminal whose service is at a closed port, with a sale
foreach(stmt
    "INSERT INTO VORTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'LOJA TRES')"
    "INSERT INTO VORTA_PDV.PARAMETRO_EMPRESA (ID_PARAMETRO_EMPRESA, CODIGO_EMPRESA) VALUES (1, 3)"
    "INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, WS_WSECAX_HOST, WS_WSECAX_URL, WS_WSECAX_PORTA, WS_WSECAX_SERVICO) VALUES (31, '1', 'CAIXA', 3, 1, 'OFFLINE', 'http://127.0.0.1:1/wsdl/IsDM', 'http://127.0.0.1:1/soap/IsDM', 'IsDMPort', 'IsDMservice')"
    "INSERT INTO VORTA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, CRIACAO_DATA, SITUACAO) VALUES (1, 31, 3, SYSDATE, 'A')")
  run(0 sql --db ${DB} "${stmt}")
endforeach()

run(1 terminal-check --db ${DB})
set(refusal "Operação não permitida! Webservice do PDV fora de operação! Para alterar os dados é necessário que o WebServie esteja Ativo!\nPDV: 1 Empresa:3\n")
if(NOT LAST_OUT STREQUAL refusal)
  message(FATAL_ERROR "standard output:\n${LAST_OUT}\nwanted the refusal once:\n${refusal}")
endif()
if(LAST_ERR MATCHES "Operação")
  message(FATAL_ERROR "the refusal is printed again on standard error:\n${LAST_ERR}")
endif()
string(REGEX MATCHALL "Unreachable" causes "${LAST_ERR}")
list(LENGTH causes n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "standard error should carry the cause once:\n${LAST_ERR}")
endif()
