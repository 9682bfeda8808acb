<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Cria um novo registro</source>
        <translation>Create a new record</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edit the current record</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Delete the current record</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filter the data</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Print the checking report</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Limpar filtro</source>
        <translation>Clear filter</translation>
    </message>
    <message>
        <source>Mostra de novo todos os registros</source>
        <translation>Show every record again</translation>
    </message>
    <message>
        <source> (filtrado)</source>
        <translation> (filtered)</translation>
    </message>
    <message>
        <source>Filtro ativo: %1 critério(s). Nem todos os registros estão na lista.</source>
        <translation>Filter on: %1 condition(s). Not every record is in the list.</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and add another record</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>E&amp;xact</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Nenhum registro encontrado</source>
        <translation>No records found</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Looks for the text anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>E&amp;xact</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Nenhum registro encontrado</source>
        <translation>No records found</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Looks for the text anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>E&amp;xact</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Nenhum registro encontrado</source>
        <translation>No records found</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Looks for the text anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
</context>
<context>
    <name>GridColumn</name>
    <message>
        <source>Envio Dados Iniciais</source>
        <translation>Initial Data Sent</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Identificador</source>
        <translation>Identifier</translation>
    </message>
    <message>
        <source>Tipo Pagamento</source>
        <translation>Payment Type</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Collection Type</translation>
    </message>
    <message>
        <source>Descrição Espécie Cobrança</source>
        <translation>Collection Type Description</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Settlement Type</translation>
    </message>
    <message>
        <source>Descrição Tipo Baixa</source>
        <translation>Settlement Type Description</translation>
    </message>
    <message>
        <source>Histórico Bancário</source>
        <translation>Bank Entry Text</translation>
    </message>
    <message>
        <source>Meio Pagamento SEFAZ</source>
        <translation>SEFAZ Payment Means</translation>
    </message>
    <message>
        <source>Incluir no Movimento Bancário de Fechamento</source>
        <translation>Include in the Closing Bank Entry</translation>
    </message>
    <message>
        <source>Descrição Meio Pagamento</source>
        <translation>Payment Means Description</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Default</translation>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Local Impressão</source>
        <translation>Print Location</translation>
    </message>
    <message>
        <source>Código Empresa</source>
        <translation>Company Code</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Printer</translation>
    </message>
</context>
<context>
    <name>TF_FormaPagamentoPDV</name>
    <message>
        <source>Forma de Pagamento</source>
        <translation>Payment Methods</translation>
    </message>
</context>
<context>
    <name>TF_FormaPagamentoPDVDetalhe</name>
    <message>
        <source>Detalhes Forma de Pagamento</source>
        <translation>Payment Method Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Tipo Pagamento</source>
        <translation>Payment Type</translation>
    </message>
    <message>
        <source>Dinheiro</source>
        <translation>Cash</translation>
    </message>
    <message>
        <source>Outros</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Duplicata</source>
        <translation>Trade Bill</translation>
    </message>
    <message>
        <source>Boleto</source>
        <translation>Bank Slip</translation>
    </message>
    <message>
        <source>Cartão</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>A Prazo</source>
        <translation>On Credit</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Collection Type</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Settlement Type</translation>
    </message>
    <message>
        <source>Histórico Bancário</source>
        <translation>Bank Entry Text</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Incluir no Movimento Bancário de Fechamento</source>
        <translation>Include in the Closing Bank Entry</translation>
    </message>
    <message>
        <source>Meio Pagamento SEFAZ</source>
        <translation>SEFAZ Payment Means</translation>
    </message>
    <message>
        <source>Descrição Meio Pagamento</source>
        <translation>Payment Means Description</translation>
    </message>
    <message>
        <source>Espécie de Cobrança</source>
        <translation>Collection Type</translation>
    </message>
    <message>
        <source>Tipo de Baixa</source>
        <translation>Settlement Type</translation>
    </message>
    <message>
        <source>Tipo reservado às formas de pagamento padrão do sistema.</source>
        <translation>This type is kept for the system's standard payment methods.</translation>
    </message>
    <message>
        <source>Forma de pagamento padrão do sistema (códigos 1 a 6): a descrição não pode ser alterada.</source>
        <translation>Standard payment method of the system (codes 1 to 6): its description cannot be changed.</translation>
    </message>
    <message>
        <source>Forma de pagamento padrão do sistema: o tipo de pagamento não pode ser alterado.</source>
        <translation>Standard payment method of the system: its payment type cannot be changed.</translation>
    </message>
    <message>
        <source>O tipo de pagamento não muda depois de gravado: os PDVs e as vendas já usam esta forma de pagamento.</source>
        <translation>The payment type cannot change once saved: the tills and the sales already use this payment method.</translation>
    </message>
    <message>
        <source>Duplicata não usa tipo de baixa nem histórico bancário.</source>
        <translation>A trade bill has no settlement type and no bank entry text.</translation>
    </message>
    <message>
        <source>Informada só com o meio de pagamento SEFAZ 99 - Outros.</source>
        <translation>Only entered with SEFAZ payment means 99 - Other.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Exclusão não Permitida !&#13;Registro Padrão do Sistema.</source>
        <translation>Deletion not allowed!&#13;This is a standard record of the system.</translation>
    </message>
    <message>
        <source>Espécie de Cobrança não localizada!&#13;Verifique se o código foi digitado corretamente.</source>
        <translation>Collection type not found!&#13;Check that the code was typed correctly.</translation>
    </message>
    <message>
        <source>Histórico Bancário inválido!&#13;O Histórico informado deve ser da Espécie do Tipo Crédito e que não esteja configurado para gerar Crédito Indefinido.</source>
        <translation>Invalid bank entry text!&#13;It must belong to a credit kind of entry and must not be set up to create undefined credit.</translation>
    </message>
    <message>
        <source>Tipo Baixa Inválido!&#13;O Tipo de Baixa informado deve ser do Tipo Cheque.</source>
        <translation>Invalid settlement type!&#13;The settlement type must be of type Cheque.</translation>
    </message>
    <message>
        <source>Tipo Baixa Inválido!&#13;O Tipo de Baixa informado deve ser do Tipo &quot;Banco&quot; ou &quot;Cancelamento&quot; e Operação igual a &quot;Contas a Receber&quot;.</source>
        <translation>Invalid settlement type!&#13;The settlement type must be of type &quot;Bank&quot; or &quot;Cancellation&quot; with the operation &quot;Accounts Receivable&quot;.</translation>
    </message>
    <message>
        <source>É necessário informar uma Descrição !</source>
        <translation>A description is required!</translation>
    </message>
    <message>
        <source>É necessário informar um Tipo de Pagamento !</source>
        <translation>A payment type is required!</translation>
    </message>
    <message>
        <source>É necessário informar uma Espécie de Cobrança !</source>
        <translation>A collection type is required!</translation>
    </message>
    <message>
        <source>É necessário informar o Código Sefaz !</source>
        <translation>The SEFAZ code is required!</translation>
    </message>
    <message>
        <source>Atenção! O Código Sefaz não poderá ser menor que 5 para este Tipo de Pagamento.</source>
        <translation>Warning! The SEFAZ code cannot be lower than 5 for this payment type.</translation>
    </message>
    <message>
        <source>Já existe um registro com o mesmo Tipo de Pagamento. Por favor, verifique.</source>
        <translation>There is already a record with the same payment type. Please check.</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server's date and time are too far from this computer's.</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the selection criteria!</translation>
    </message>
    <message>
        <source> Atenção </source>
        <translation> Attention </translation>
    </message>
    <message>
        <source>Descrição Não Informada!&#13;Verifique por favor.</source>
        <translation>Description not given!&#13;Please check.</translation>
    </message>
    <message>
        <source>Caminho de Local Impressão Não Informado!&#13;Verifique por favor.</source>
        <translation>Printer of the print location not given!&#13;Please check.</translation>
    </message>
    <message>
        <source>Parametros PDV Empresa</source>
        <translation>Company POS Settings</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>Delete the record?</translation>
    </message>
    <message>
        <source>O campo Utiliza Atendente Comanda/Cupom está marcado, é necessário cadastrar um atendente!</source>
        <translation>Attendants on Order Tickets/Receipts is ticked: an attendant must be registered!</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Adiciona um critério</source>
        <translation>Add a condition</translation>
    </message>
    <message>
        <source>Exclui o critério corrente</source>
        <translation>Delete the current condition</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>CONTENDO</source>
        <translation>CONTAINS</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>IN LIST</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>NOT EQUAL</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>BETWEEN</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>ENDS WITH</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>EQUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>STARTS WITH</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>GREATER</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>GREATER OR EQUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>LESS</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>LESS OR EQUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>EMPTY</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical details</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Actual size</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Nenhuma página</source>
        <translation>No pages</translation>
    </message>
</context>
<context>
    <name>TF_DemoRedeCartao</name>
    <message>
        <source>Redes de Cartão</source>
        <translation>Card Networks</translation>
    </message>
</context>
<context>
    <name>PlaceholderScreen</name>
    <message>
        <source>Esta tela ainda não está disponível nesta versão do módulo.</source>
        <translation>This screen is not available in this version of the module yet.</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Relatório de Analise de Venda</source>
        <translation>Sales Analysis Report</translation>
    </message>
    <message>
        <source>Relação de Vendas de ECF por Forma de Pagamento</source>
        <translation>Fiscal Printer Sales by Payment Method</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresa</name>
    <message>
        <source>Parâmetros PDV por Empresa</source>
        <translation>POS Settings by Company</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaDetalhe</name>
    <message>
        <source>Enviar Dados Iniciais</source>
        <translation>Send Initial Data</translation>
    </message>
    <message>
        <source>Detalhe Parâmetros PDV por Empresa</source>
        <translation>POS Settings of the Company</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Layout Tela</source>
        <translation>Screen Layout</translation>
    </message>
    <message>
        <source>Movimentação Caixa</source>
        <translation>Cash Movements</translation>
    </message>
    <message>
        <source>Exportação/Importação</source>
        <translation>Export/Import</translation>
    </message>
    <message>
        <source>Grupo de Família à Exportar</source>
        <translation>Product Groups to Export</translation>
    </message>
    <message>
        <source>Comanda</source>
        <translation>Order Slips</translation>
    </message>
    <message>
        <source>Atendente</source>
        <translation>Attendants</translation>
    </message>
    <message>
        <source>Pontos de Venda</source>
        <translation>Points of Sale</translation>
    </message>
    <message>
        <source>Configuração de E-Mail</source>
        <translation>E-mail Settings</translation>
    </message>
    <message>
        <source>Contabilidade</source>
        <translation>Accounting</translation>
    </message>
    <message>
        <source>Modelo Pesquisa Produto</source>
        <translation>Product Search Style</translation>
    </message>
    <message>
        <source>Fechada (Selecionar Produtos)</source>
        <translation>Closed (Pick Products)</translation>
    </message>
    <message>
        <source>Aberta</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Dados Solicitar Cliente</source>
        <translation>Customer Data to Ask For</translation>
    </message>
    <message>
        <source>CPF/CNPJ e Endereço</source>
        <translation>CPF/CNPJ and Address</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Cliente Padrão</source>
        <translation>Default Customer</translation>
    </message>
    <message>
        <source>Agente Vendas Padrão</source>
        <translation>Default Sales Agent</translation>
    </message>
    <message>
        <source>Tabela Preço Padrão</source>
        <translation>Default Price List</translation>
    </message>
    <message>
        <source>Caminho Help</source>
        <translation>Help File Path</translation>
    </message>
    <message>
        <source>Mensagem Cupom</source>
        <translation>Receipt Message</translation>
    </message>
    <message>
        <source>Desconto Máximo Permitido</source>
        <translation>Maximum Discount Allowed</translation>
    </message>
    <message>
        <source>Casas Decimais Para Preço</source>
        <translation>Price Decimals</translation>
    </message>
    <message>
        <source>Casas Decimais Para Quantidade</source>
        <translation>Quantity Decimals</translation>
    </message>
    <message>
        <source>Obrigatório informar Endereço para Vendas igual ou superior a R$</source>
        <translation>Address required for sales of R$ or more:</translation>
    </message>
    <message>
        <source>Informar motivo para Acréscimo/Desconto</source>
        <translation>Ask the reason for surcharges/discounts</translation>
    </message>
    <message>
        <source>Arredondar Valor Parcela (Facilitar Troco)</source>
        <translation>Round instalment amounts (easier change)</translation>
    </message>
    <message>
        <source>Exibir Somente Produtos Ativos</source>
        <translation>Show active products only</translation>
    </message>
    <message>
        <source>Solicitar CPF ao iniciar venda</source>
        <translation>Ask for the CPF when a sale starts</translation>
    </message>
    <message>
        <source>Não Validar Limite Crédito</source>
        <translation>Do not check the credit limit</translation>
    </message>
    <message>
        <source>Bloquear digitação do código de barras</source>
        <translation>Block typing of barcodes</translation>
    </message>
    <message>
        <source>Utilizar Valor Unit. Bruto no item em promoção (jogando diferença em desconto)</source>
        <translation>Use the gross unit price on promotional items (the difference goes to discount)</translation>
    </message>
    <message>
        <source>Escolher Modelo Documento NFe ou NFCe por Venda</source>
        <translation>Choose NFe or NFCe for each sale</translation>
    </message>
    <message>
        <source>Sincronizar Carga Dados</source>
        <translation>Synchronise data loads</translation>
    </message>
    <message>
        <source>Imprimir Cópia Comprovante Convênio</source>
        <translation>Print a copy of the agreement voucher</translation>
    </message>
    <message>
        <source>Imprimir Comprovante Parcelamento</source>
        <translation>Print the instalment voucher</translation>
    </message>
    <message>
        <source>Código de Barras Dígito Inicial</source>
        <translation>Barcode first digit</translation>
    </message>
    <message>
        <source>Quantidade de Dígitos</source>
        <translation>Number of digits</translation>
    </message>
    <message>
        <source>Imprimir Resumo Impostos no Cupom</source>
        <translation>Print the tax summary on the receipt</translation>
    </message>
    <message>
        <source>Por Imposto</source>
        <translation>By tax</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Grand total</translation>
    </message>
    <message>
        <source>Foco Cursor Ao Pressionar F8 (Finalizar Venda)</source>
        <translation>Cursor focus on F8 (finish the sale)</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Formas de Pagamento</source>
        <translation>Payment methods</translation>
    </message>
    <message>
        <source>Quantidade Cópia Comprovante de Convênio</source>
        <translation>Agreement voucher copies</translation>
    </message>
    <message>
        <source>Quantidade Faixa NFe</source>
        <translation>NFe range size</translation>
    </message>
    <message>
        <source>Ativar Controle de Cupons Ignorados em </source>
        <translation>Track ignored receipts from </translation>
    </message>
    <message>
        <source>com um intervalo de </source>
        <translation>every </translation>
    </message>
    <message>
        <source>Hora/Min</source>
        <translation>h:min</translation>
    </message>
    <message>
        <source>Abrir Tela Cadastro Cheque ao Utilizar esta Forma de Pagamento</source>
        <translation>Open the cheque form when this method is used</translation>
    </message>
    <message>
        <source>Abrir Tela Cadastro Cartão ao Utilizar esta Forma de Pagamento</source>
        <translation>Open the card form when this method is used</translation>
    </message>
    <message>
        <source>Utilizar Ticket como Forma de Pagamento</source>
        <translation>Accept Ticket as payment method</translation>
    </message>
    <message>
        <source>Utilizar Voucher como Forma de Pagamento</source>
        <translation>Accept Voucher as payment method</translation>
    </message>
    <message>
        <source>Utilizar PIX como Forma de Pagamento</source>
        <translation>Accept PIX as payment method</translation>
    </message>
    <message>
        <source>Utilizar Boleto como Forma de Pagamento</source>
        <translation>Accept bank slips as payment method</translation>
    </message>
    <message>
        <source>Utilizar A Prazo como Forma de Pagamento</source>
        <translation>Accept credit sales as payment method</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source> Forma Iniciar Venda </source>
        <translation> Starting a Sale </translation>
    </message>
    <message>
        <source>Permanecer com os dados da última venda</source>
        <translation>Keep the last sale's data</translation>
    </message>
    <message>
        <source>Limpar os dados da última venda exceto a fita</source>
        <translation>Clear the last sale's data except the tape</translation>
    </message>
    <message>
        <source>Limpar todos os dados da última venda da tela</source>
        <translation>Clear all of the last sale's data from the screen</translation>
    </message>
    <message>
        <source> Cobrar Gorjeta</source>
        <translation> Service Charge</translation>
    </message>
    <message>
        <source>Cobrar Gorjeta</source>
        <translation>Add a service charge</translation>
    </message>
    <message>
        <source>% Gorjeta</source>
        <translation>% Service</translation>
    </message>
    <message>
        <source>Produto SAT</source>
        <translation>SAT Product</translation>
    </message>
    <message>
        <source>Produto NFCe-NFe</source>
        <translation>NFCe-NFe Product</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Azul</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Preto</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Cinza</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Formulário</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Botões Acima</source>
        <translation>Top Buttons</translation>
    </message>
    <message>
        <source>Botões Abaixo</source>
        <translation>Bottom Buttons</translation>
    </message>
    <message>
        <source>Objeto</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Fonte</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Fundo</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>Título da Grade</source>
        <translation>Grid Title</translation>
    </message>
    <message>
        <source>Célula 1 da Grade</source>
        <translation>Grid Cell 1</translation>
    </message>
    <message>
        <source>Célula 2 da Grade</source>
        <translation>Grid Cell 2</translation>
    </message>
    <message>
        <source>Célula Selecionada da Grade</source>
        <translation>Selected Grid Cell</translation>
    </message>
    <message>
        <source>Campo Desabilitado</source>
        <translation>Disabled Field</translation>
    </message>
    <message>
        <source>Campo Selecionado</source>
        <translation>Selected Field</translation>
    </message>
    <message>
        <source>Arquivo Imagem Fundo</source>
        <translation>Background Picture File</translation>
    </message>
    <message>
        <source>Posição Menu</source>
        <translation>Menu Position</translation>
    </message>
    <message>
        <source>Intervalo Tempo para Integração</source>
        <translation>Integration Interval</translation>
    </message>
    <message>
        <source>Quantidade de Cupons para Integração</source>
        <translation>Receipts per Integration</translation>
    </message>
    <message>
        <source>Intervalo Tempo Comunicação Offline</source>
        <translation>Offline Communication Interval</translation>
    </message>
    <message>
        <source>Quantidade de Sequencias para Clientes</source>
        <translation>Customer Codes per Terminal</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>Sale</translation>
    </message>
    <message>
        <source>Contas a Receber</source>
        <translation>Receivables</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Nota Fiscal Eletrônica</source>
        <translation>Electronic Invoice</translation>
    </message>
    <message>
        <source>Categoria Pedido</source>
        <translation>Order Category</translation>
    </message>
    <message>
        <source>Tabela Preço à Vista</source>
        <translation>Cash Price Table</translation>
    </message>
    <message>
        <source>Tabela de Preço à Prazo</source>
        <translation>Instalment Price Table</translation>
    </message>
    <message>
        <source>Tabela Preço Limite</source>
        <translation>Limit Price Table</translation>
    </message>
    <message>
        <source>Tabela Preço Promoção</source>
        <translation>Promotion Price Table</translation>
    </message>
    <message>
        <source>Espécie Nota</source>
        <translation>Invoice Kind</translation>
    </message>
    <message>
        <source>Espécie Título NFCe</source>
        <translation>NFCe Receivable Kind</translation>
    </message>
    <message>
        <source>Espécie Cheque</source>
        <translation>Cheque Kind</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empresa Local</source>
        <translation>Local Company</translation>
    </message>
    <message>
        <source>Espécie Título NFe</source>
        <translation>NFe Receivable Kind</translation>
    </message>
    <message>
        <source>Espécie Título SAT</source>
        <translation>SAT Receivable Kind</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Tipo Mov. Cancelamento</source>
        <translation>Cancellation Movement Type</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Emitir Cupom NFe</source>
        <translation>Issue NFe Receipt</translation>
    </message>
    <message>
        <source>Modelo Documento SAT</source>
        <translation>SAT Document Model</translation>
    </message>
    <message>
        <source>Emitir Cupom SAT</source>
        <translation>Issue SAT Receipt</translation>
    </message>
    <message>
        <source>Ativar Envio Email Logs com Erro</source>
        <translation>Send Error Logs by E-mail</translation>
    </message>
    <message>
        <source>Intervalo para Notificação</source>
        <translation>Notification Interval</translation>
    </message>
    <message>
        <source>E-Mail Destinatário</source>
        <translation>Recipients</translation>
    </message>
    <message>
        <source>Formato E-Mail</source>
        <translation>E-mail Format</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>eCAX Offline</source>
        <translation>eCAX When Offline</translation>
    </message>
    <message>
        <source>Enviar Cupom para Retaguarda Online Após Finalizar Venda</source>
        <translation>Send the Receipt to the Back Office Right After the Sale</translation>
    </message>
    <message>
        <source>Quantidade Carga para Integração</source>
        <translation>Records per Integration Load</translation>
    </message>
    <message>
        <source>Contabilizar Saídas</source>
        <translation>Book Sales</translation>
    </message>
    <message>
        <source>Contabilizar Valor Liquido da Venda</source>
        <translation>Book the Net Value of the Sale</translation>
    </message>
    <message>
        <source>Contabilizar Valor Bruto da Venda</source>
        <translation>Book the Gross Value of the Sale</translation>
    </message>
    <message>
        <source>Conta Acréscimo</source>
        <translation>Surcharge Account</translation>
    </message>
    <message>
        <source>Conta Desconto</source>
        <translation>Discount Account</translation>
    </message>
    <message>
        <source>Senha Supervisor</source>
        <translation>Supervisor Password</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Till</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <source>Cartão de Crédito</source>
        <translation>Credit Card</translation>
    </message>
    <message>
        <source>Histórico Movimento Bancário</source>
        <translation>Bank Movement History</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>Sangria</source>
        <translation>Withdrawal</translation>
    </message>
    <message>
        <source>Suprimentos</source>
        <translation>Supplies</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Exibe Movimentação Financeira ao Fechar o Caixa</source>
        <translation>Show Financial Movement When Closing the Till</translation>
    </message>
    <message>
        <source>Não gerar Movimentação Bancária na Abertura Caixa</source>
        <translation>Do not create Bank Movement on Till Opening</translation>
    </message>
    <message>
        <source>Não gerar Movimentação Bancária no Fechamento Caixa</source>
        <translation>Do not create Bank Movement on Till Closing</translation>
    </message>
    <message>
        <source>Alterar Senha Supervisor</source>
        <translation>Change Supervisor Password</translation>
    </message>
    <message>
        <source>Solicitar Senha Supervisor para</source>
        <translation>Ask Supervisor Password to</translation>
    </message>
    <message>
        <source>Realizar Sangria</source>
        <translation>Make a Withdrawal</translation>
    </message>
    <message>
        <source>Realizar Suprimento</source>
        <translation>Make a Supply</translation>
    </message>
    <message>
        <source>Abrir Caixa</source>
        <translation>Open the Till</translation>
    </message>
    <message>
        <source>Fechar Caixa</source>
        <translation>Close the Till</translation>
    </message>
    <message>
        <source>Acessar a Tela do TEF</source>
        <translation>Open the TEF Screen</translation>
    </message>
    <message>
        <source>Abrir Gaveta de Dinheiro</source>
        <translation>Open the Cash Drawer</translation>
    </message>
    <message>
        <source>Excluir o Item/Venda</source>
        <translation>Delete the Item/Sale</translation>
    </message>
    <message>
        <source>Liberar Venda sem Limite</source>
        <translation>Release Sale without Limit</translation>
    </message>
    <message>
        <source>Reimprimir Comanda</source>
        <translation>Reprint Order Ticket</translation>
    </message>
    <message>
        <source>Permite Anular Cupom</source>
        <translation>Allows Voiding a Receipt</translation>
    </message>
    <message>
        <source>Permite Alterar Modo Envio</source>
        <translation>Allows Changing the Sending Mode</translation>
    </message>
    <message>
        <source>Permite Liberar Limite de Crédito do Cliente</source>
        <translation>Allows Releasing the Customer's Credit Limit</translation>
    </message>
    <message>
        <source>Permite Digitar Código de Barras</source>
        <translation>Allows Typing the Barcode</translation>
    </message>
    <message>
        <source>Visualizar valor dos documentos e botão de exportação do Excel</source>
        <translation>Show document amounts and the Excel export button</translation>
    </message>
    <message>
        <source>Habilitar Pesquisa Produto</source>
        <translation>Enable Product Search</translation>
    </message>
    <message>
        <source>Habilitar Valor Unitário</source>
        <translation>Enable Unit Price</translation>
    </message>
    <message>
        <source>Habilitar Quantidade</source>
        <translation>Enable Quantity</translation>
    </message>
    <message>
        <source>Habilitar Desconto/Acréscimo Item</source>
        <translation>Enable Item Discount/Surcharge</translation>
    </message>
    <message>
        <source>Permissão Centralizada por Supervisor</source>
        <translation>Permission Centralised by Supervisor</translation>
    </message>
    <message>
        <source>Imprime Cupom Cancelado</source>
        <translation>Print Cancelled Receipt</translation>
    </message>
    <message>
        <source>Utiliza Servidor TEF</source>
        <translation>Uses TEF Server</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Caminho Requisição</source>
        <translation>Request Folder</translation>
    </message>
    <message>
        <source>Caminho Resposta</source>
        <translation>Reply Folder</translation>
    </message>
    <message>
        <source>Comprovante</source>
        <translation>Receipt</translation>
    </message>
    <message>
        <source>Via Única</source>
        <translation>Single Copy</translation>
    </message>
    <message>
        <source>Duas Vias</source>
        <translation>Two Copies</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Inclui Rede</source>
        <translation>Add Network</translation>
    </message>
    <message>
        <source>Altera Rede</source>
        <translation>Change Network</translation>
    </message>
    <message>
        <source>Exclui Rede</source>
        <translation>Delete Network</translation>
    </message>
    <message>
        <source>Selecione a pasta</source>
        <translation>Choose the folder</translation>
    </message>
    <message>
        <source>É necessário informar a rede!</source>
        <translation>The network must be given!</translation>
    </message>
    <message>
        <source>Rede já cadastrada!</source>
        <translation>Network already registered!</translation>
        <source>Enviar Dados Iniciais</source>
        <translation>Send Initial Data</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Gerenciador eDoc NFe</source>
        <translation>eDoc NFe Manager</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Ambiente</source>
        <translation>Environment</translation>
    </message>
    <message>
        <source>Situação SEFAZ</source>
        <translation>SEFAZ Status</translation>
    </message>
    <message>
        <source>Situação SCAN</source>
        <translation>SCAN Status</translation>
    </message>
    <message>
        <source>Motivo Contingência</source>
        <translation>Contingency Reason</translation>
    </message>
    <message>
        <source>Obs.: O Grupo Família checado será replicado para todas as empresas que possuirem Ponto de Venda ativos.</source>
        <translation>Note: a checked product group is replicated to every company that has active points of sale.</translation>
    </message>
    <message>
        <source>Local Impressão</source>
        <translation>Print Location</translation>
    </message>
    <message>
        <source>Forma de Imprimir Item na Comanda</source>
        <translation>How Items Print on the Order Ticket</translation>
    </message>
    <message>
        <source>Junto</source>
        <translation>Together</translation>
    </message>
    <message>
        <source>Separado</source>
        <translation>Separately</translation>
    </message>
    <message>
        <source>Imprimir Valor Total &quot;por Pessoa&quot; </source>
        <translation>Print the Total &quot;per Person&quot; </translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Inclui Local Impressão</source>
        <translation>Add Print Location</translation>
    </message>
    <message>
        <source>Altera Local Impressão</source>
        <translation>Change Print Location</translation>
    </message>
    <message>
        <source>Exclui Local Impressão</source>
        <translation>Delete Print Location</translation>
    </message>
    <message>
        <source>Obs.: Local Impressão que esta disponível para ser utilizado na comanda</source>
        <translation>Note: print locations available for order tickets</translation>
    </message>
    <message>
        <source>Utiliza Atendente Comanda/Cupom</source>
        <translation>Attendants on Order Tickets/Receipts</translation>
    </message>
    <message>
        <source>Inclui Atendente</source>
        <translation>Add Attendant</translation>
    </message>
    <message>
        <source>Exclui Atendente</source>
        <translation>Delete Attendant</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Movimento_Caixa_Retaguarda</name>
    <message>
        <source>Relatório de Movimento de Caixa</source>
        <translation>Cash Movement Report</translation>
    </message>
    <message>
        <source>&lt; Todos &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>Agrupar Fechamentos por Dia</source>
        <translation>Group closings by day</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Operadora</source>
        <translation>Card Issuer</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Período de Vencimento dos Títulos</source>
        <translation>Due Dates of the Bills</translation>
    </message>
    <message>
        <source>Ponto de Venda</source>
        <translation>Point of Sale</translation>
    </message>
    <message>
        <source>Resumo Operadoras Cartão</source>
        <translation>Card issuer summary</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>ModuleApplication</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server's date and time are too far from this computer's.</translation>
    </message>
</context>
<context>
    <name>TF_RAnaliseVenda</name>
    <message>
        <source>Relatório de Analise de Venda</source>
        <translation>Sales Analysis Report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
</context>
<context>
    <name>TF_RVendasECFFormaPagamento</name>
    <message>
        <source>Relação de Vendas de ECF por Forma de Pagamento</source>
        <translation>ECF Sales by Payment Method</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Ponto de Venda</source>
        <translation>Point of Sale</translation>
    </message>
    <message>
        <source>Forma de Pagamento</source>
        <translation>Payment Method</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt; Todos &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
</context>
<context>
    <name>TF_AlterarSenhaPDV</name>
    <message>
        <source>Alterar Senha Caixa...</source>
        <translation>Change Till Password...</translation>
    </message>
    <message>
        <source>Alterar Senha Conexão Banco...</source>
        <translation>Change Database Connection Password...</translation>
    </message>
    <message>
        <source>Alterar Senha</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Nova Senha</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>Confirmar Senha</source>
        <translation>Confirm Password</translation>
    </message>
    <message>
        <source>Grava Alteração</source>
        <translation>Save Change</translation>
    </message>
    <message>
        <source>Cancela Alteração</source>
        <translation>Cancel Change</translation>
    </message>
    <message>
        <source>É necessário informar uma nova senha. Por favor verifique!</source>
        <translation>A new password must be given. Please check!</translation>
    </message>
    <message>
        <source>É necessário informar a confirmação da nova senha. Por favor verifique!</source>
        <translation>The confirmation of the new password must be given. Please check!</translation>
    </message>
    <message>
        <source>A Confirmação da Nova Senha não confere com a senha digitada. Por favor verifique!</source>
        <translation>The Confirmation of the New Password does not match the password typed. Please check!</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe</name>
    <message>
        <source>Rede Cartão Crédito Detalhe</source>
        <translation>Credit Card Network Detail</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>TF_CapturaTeclado</name>
    <message>
        <source>Capturar teclas digitadas</source>
        <translation>Capture typed keys</translation>
    </message>
    <message>
        <source>Pressione as teclas desejadas para serem capturadas automaticamente.</source>
        <translation>Press the keys to be captured automatically.</translation>
    </message>
    <message>
        <source>&amp;Excluir Seleção</source>
        <translation>&amp;Delete Selection</translation>
    </message>
    <message>
        <source>&amp;Padrão (#13#10)</source>
        <translation>&amp;Default (#13#10)</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaDetalhePontoVenda</name>
    <message>
        <source>Detalhes Ponto Venda</source>
        <translation>Point of Sale Details</translation>
    </message>
    <message>
        <source>Código Equipamento</source>
        <translation>Equipment Code</translation>
    </message>
    <message>
        <source>Nome Equipamento</source>
        <translation>Equipment Name</translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Número Série</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Série NFCe</source>
        <translation>NFCe Series</translation>
    </message>
    <message>
        <source>Modelo Documento</source>
        <translation>Document Model</translation>
    </message>
    <message>
        <source>Conta Caixa</source>
        <translation>Cash Account</translation>
    </message>
    <message>
        <source>Senha Abertura</source>
        <translation>Opening Password</translation>
    </message>
    <message>
        <source>Alterar Senha Abertura</source>
        <translation>Change Opening Password</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Mídia</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Utiliza NFe</source>
        <translation>Uses NFe</translation>
    </message>
    <message>
        <source>Série NFe</source>
        <translation>NFe Series</translation>
    </message>
    <message>
        <source>Conexões</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>Conexão Banco Dados</source>
        <translation>Database Connection</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>String Conexão</source>
        <translation>Connection String</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Alterar Senha do Banco</source>
        <translation>Change Database Password</translation>
    </message>
    <message>
        <source>Conexão Agente</source>
        <translation>Agent Connection</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Host name</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Conexão WebService</source>
        <translation>WebService Connection</translation>
    </message>
    <message>
        <source>Url</source>
        <translation>URL address</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Impressora</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Tipo Emissão</source>
        <translation>Issue Type</translation>
    </message>
    <message>
        <source>Motivo Alteração</source>
        <translation>Reason for Change</translation>
    </message>
    <message>
        <source>Data Contingência</source>
        <translation>Contingency Date</translation>
    </message>
    <message>
        <source>Final Expediente</source>
        <translation>End of Business Day</translation>
    </message>
    <message>
        <source>Forma de Impressão</source>
        <translation>Printing Method</translation>
    </message>
    <message>
        <source>eDoc/NeverStop</source>
        <translation>eDoc/NeverStop (service)</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local printer</translation>
    </message>
    <message>
        <source>PrintManager</source>
        <translation>PrintManager (service)</translation>
    </message>
    <message>
        <source>Gera Movimentação em Caixa Fechamento</source>
        <translation>Create Cash Movement on Closing</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>Forma Contingência Automática</source>
        <translation>Automatic Contingency</translation>
    </message>
    <message>
        <source>Tempo Intervalo</source>
        <translation>Time Interval</translation>
    </message>
    <message>
        <source>Minutos</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Transmitir Contingência Automaticamente</source>
        <translation>Transmit Contingency Automatically</translation>
    </message>
    <message>
        <source>OFF-Line</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Gera Movimento de Fechamento na Retaguarda</source>
        <translation>Create Closing Movement in the Back Office</translation>
    </message>
    <message>
        <source>Tela Controle de Contingências Automática</source>
        <translation>Automatic Contingency Control Screen</translation>
    </message>
    <message>
        <source>Tempo de Inatividade</source>
        <translation>Idle Time</translation>
    </message>
    <message>
        <source>Tipo Leitor</source>
        <translation>Reader Type</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>Teclado/USB</source>
        <translation>Keyboard/USB</translation>
    </message>
    <message>
        <source>Bits por Segundo</source>
        <translation>Bits per Second</translation>
    </message>
    <message>
        <source>Bits de Dados</source>
        <translation>Data Bits</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Parity</translation>
    </message>
    <message>
        <source>Bits de Parada</source>
        <translation>Stop Bits</translation>
    </message>
    <message>
        <source>Controle de Fluxo</source>
        <translation>Flow Control</translation>
    </message>
    <message>
        <source>Inicio da String</source>
        <translation>Start of String</translation>
    </message>
    <message>
        <source>Fim da String</source>
        <translation>End of String</translation>
    </message>
    <message>
        <source>Tamanho da String</source>
        <translation>String Length</translation>
    </message>
    <message>
        <source>Caminho Requisição</source>
        <translation>Request Path</translation>
    </message>
    <message>
        <source>Caminho Resposta</source>
        <translation>Response Path</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Signa AC</source>
        <translation>AC Signature</translation>
    </message>
    <message>
        <source>Versão</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Número Série Equipamento</source>
        <translation>Equipment Serial Number</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SAT (fiscal device)</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaDetalheLocalImpressao</name>
    <message>
        <source>Parametro PDV Detalhe Local Impressão</source>
        <translation>POS Settings: Print Location</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Localiza Impressora</source>
        <translation>Find Printer</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora</name>
    <message>
        <source>Localiza Impressora</source>
        <translation>Find Printer</translation>
    </message>
</context>
</TS>
