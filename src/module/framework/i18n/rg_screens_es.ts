<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un registro nuevo</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime el listado de control</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierra la ventana</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <source>Limpar filtro</source>
        <translation>Quitar filtro</translation>
    </message>
    <message>
        <source>Mostra de novo todos os registros</source>
        <translation>Vuelve a mostrar todos los registros</translation>
    </message>
    <message>
        <source> (filtrado)</source>
        <translation> (filtrado)</translation>
    </message>
    <message>
        <source>Filtro ativo: %1 critério(s). Nem todos os registros estão na lista.</source>
        <translation>Filtro activo: %1 criterio(s). No todos los registros están en la lista.</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Graba y añade otro registro</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierra la ventana</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Nenhum registro encontrado</source>
        <translation>Ningún registro encontrado</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Busca el texto en cualquier parte del campo</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Nenhum registro encontrado</source>
        <translation>Ningún registro encontrado</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Busca el texto en cualquier parte del campo</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina en</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Nenhum registro encontrado</source>
        <translation>Ningún registro encontrado</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Busca el texto en cualquier parte del campo</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Empieza por</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina en</translation>
    </message>
</context>
<context>
    <name>GridColumn</name>
    <message>
        <source>Envio Dados Iniciais</source>
        <translation>Envío de Datos Iniciales</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modalidad</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Identificador</source>
        <translation>Identificador</translation>
    </message>
    <message>
        <source>Tipo Pagamento</source>
        <translation>Tipo de Pago</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Especie de Cobro</translation>
    </message>
    <message>
        <source>Descrição Espécie Cobrança</source>
        <translation>Descripción de la Especie de Cobro</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Tipo de Liquidación</translation>
    </message>
    <message>
        <source>Descrição Tipo Baixa</source>
        <translation>Descripción del Tipo de Liquidación</translation>
    </message>
    <message>
        <source>Histórico Bancário</source>
        <translation>Concepto Bancario</translation>
    </message>
    <message>
        <source>Meio Pagamento SEFAZ</source>
        <translation>Medio de Pago SEFAZ</translation>
    </message>
    <message>
        <source>Incluir no Movimento Bancário de Fechamento</source>
        <translation>Incluir en el Movimiento Bancario del Cierre</translation>
    </message>
    <message>
        <source>Descrição Meio Pagamento</source>
        <translation>Descripción del Medio de Pago</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Predeterminada</translation>
        <source>Modo</source>
        <translation>Modalidad</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Local Impressão</source>
        <translation>Local de Impresión</translation>
    </message>
    <message>
        <source>Código Empresa</source>
        <translation>Código de Empresa</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Impresora</translation>
    </message>
</context>
<context>
    <name>TF_FormaPagamentoPDV</name>
    <message>
        <source>Forma de Pagamento</source>
        <translation>Formas de Pago</translation>
    </message>
</context>
<context>
    <name>TF_FormaPagamentoPDVDetalhe</name>
    <message>
        <source>Detalhes Forma de Pagamento</source>
        <translation>Detalle de la Forma de Pago</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Tipo Pagamento</source>
        <translation>Tipo de Pago</translation>
    </message>
    <message>
        <source>Dinheiro</source>
        <translation>Efectivo</translation>
    </message>
    <message>
        <source>Outros</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Cheque</source>
        <translation>Cheque</translation>
    </message>
    <message>
        <source>Duplicata</source>
        <translation>Pagaré</translation>
    </message>
    <message>
        <source>Boleto</source>
        <translation>Boleto bancario</translation>
    </message>
    <message>
        <source>Cartão</source>
        <translation>Tarjeta</translation>
    </message>
    <message>
        <source>A Prazo</source>
        <translation>A Plazo</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Especie de Cobro</translation>
    </message>
    <message>
        <source>Tipo Baixa</source>
        <translation>Tipo de Liquidación</translation>
    </message>
    <message>
        <source>Histórico Bancário</source>
        <translation>Concepto Bancario</translation>
    </message>
    <message>
        <source>Ativa</source>
        <translation>Activa</translation>
    </message>
    <message>
        <source>Incluir no Movimento Bancário de Fechamento</source>
        <translation>Incluir en el Movimiento Bancario del Cierre</translation>
    </message>
    <message>
        <source>Meio Pagamento SEFAZ</source>
        <translation>Medio de Pago SEFAZ</translation>
    </message>
    <message>
        <source>Descrição Meio Pagamento</source>
        <translation>Descripción del Medio de Pago</translation>
    </message>
    <message>
        <source>Espécie de Cobrança</source>
        <translation>Especie de Cobro</translation>
    </message>
    <message>
        <source>Tipo de Baixa</source>
        <translation>Tipo de Liquidación</translation>
    </message>
    <message>
        <source>Tipo reservado às formas de pagamento padrão do sistema.</source>
        <translation>Tipo reservado a las formas de pago estándar del sistema.</translation>
    </message>
    <message>
        <source>Forma de pagamento padrão do sistema (códigos 1 a 6): a descrição não pode ser alterada.</source>
        <translation>Forma de pago estándar del sistema (códigos 1 a 6): la descripción no se puede cambiar.</translation>
    </message>
    <message>
        <source>Forma de pagamento padrão do sistema: o tipo de pagamento não pode ser alterado.</source>
        <translation>Forma de pago estándar del sistema: el tipo de pago no se puede cambiar.</translation>
    </message>
    <message>
        <source>O tipo de pagamento não muda depois de gravado: os PDVs e as vendas já usam esta forma de pagamento.</source>
        <translation>El tipo de pago no cambia una vez grabado: los TPV y las ventas ya usan esta forma de pago.</translation>
    </message>
    <message>
        <source>Duplicata não usa tipo de baixa nem histórico bancário.</source>
        <translation>El pagaré no lleva tipo de liquidación ni concepto bancario.</translation>
    </message>
    <message>
        <source>Informada só com o meio de pagamento SEFAZ 99 - Outros.</source>
        <translation>Solo se informa con el medio de pago SEFAZ 99 - Otros.</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Exclusão não Permitida !&#13;Registro Padrão do Sistema.</source>
        <translation>¡Borrado no permitido!&#13;Registro estándar del sistema.</translation>
    </message>
    <message>
        <source>Espécie de Cobrança não localizada!&#13;Verifique se o código foi digitado corretamente.</source>
        <translation>¡Especie de cobro no encontrada!&#13;Compruebe que el código esté bien escrito.</translation>
    </message>
    <message>
        <source>Histórico Bancário inválido!&#13;O Histórico informado deve ser da Espécie do Tipo Crédito e que não esteja configurado para gerar Crédito Indefinido.</source>
        <translation>¡Concepto bancario no válido!&#13;El concepto debe ser de una especie de tipo crédito y no estar configurado para generar crédito indefinido.</translation>
    </message>
    <message>
        <source>Tipo Baixa Inválido!&#13;O Tipo de Baixa informado deve ser do Tipo Cheque.</source>
        <translation>¡Tipo de liquidación no válido!&#13;El tipo de liquidación debe ser de tipo Cheque.</translation>
    </message>
    <message>
        <source>Tipo Baixa Inválido!&#13;O Tipo de Baixa informado deve ser do Tipo &quot;Banco&quot; ou &quot;Cancelamento&quot; e Operação igual a &quot;Contas a Receber&quot;.</source>
        <translation>¡Tipo de liquidación no válido!&#13;El tipo de liquidación debe ser de tipo &quot;Banco&quot; o &quot;Cancelación&quot; y de la operación &quot;Cuentas a Cobrar&quot;.</translation>
    </message>
    <message>
        <source>É necessário informar uma Descrição !</source>
        <translation>¡Es necesario informar una descripción!</translation>
    </message>
    <message>
        <source>É necessário informar um Tipo de Pagamento !</source>
        <translation>¡Es necesario informar un tipo de pago!</translation>
    </message>
    <message>
        <source>É necessário informar uma Espécie de Cobrança !</source>
        <translation>¡Es necesario informar una especie de cobro!</translation>
    </message>
    <message>
        <source>É necessário informar o Código Sefaz !</source>
        <translation>¡Es necesario informar el código SEFAZ!</translation>
    </message>
    <message>
        <source>Atenção! O Código Sefaz não poderá ser menor que 5 para este Tipo de Pagamento.</source>
        <translation>¡Atención! El código SEFAZ no puede ser menor que 5 para este tipo de pago.</translation>
    </message>
    <message>
        <source>Já existe um registro com o mesmo Tipo de Pagamento. Por favor, verifique.</source>
        <translation>Ya existe un registro con el mismo tipo de pago. Por favor, compruébelo.</translation>
    </message>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy distinta de la de este ordenador.</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el criterio de selección!</translation>
    </message>
    <message>
        <source> Atenção </source>
        <translation> Atención </translation>
    </message>
    <message>
        <source>Descrição Não Informada!&#13;Verifique por favor.</source>
        <translation>¡Descripción no informada!&#13;Verifique por favor.</translation>
    </message>
    <message>
        <source>Caminho de Local Impressão Não Informado!&#13;Verifique por favor.</source>
        <translation>¡Impresora del local de impresión no informada!&#13;Verifique por favor.</translation>
    </message>
    <message>
        <source>Parametros PDV Empresa</source>
        <translation>Parámetros PDV Empresa</translation>
    </message>
    <message>
        <source>Deseja excluir o registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <source>O campo Utiliza Atendente Comanda/Cupom está marcado, é necessário cadastrar um atendente!</source>
        <translation>El campo Utiliza Asistente en Comanda/Cupón está marcado, ¡es necesario registrar un asistente!</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Adiciona um critério</source>
        <translation>Añade un criterio</translation>
    </message>
    <message>
        <source>Exclui o critério corrente</source>
        <translation>Borra el criterio actual</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>CONTENDO</source>
        <translation>CONTIENE</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>EN LA LISTA</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>DISTINTO</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>ENTRE</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>TERMINA EN</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>IGUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>EMPIEZA POR</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>MAYOR</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>MAYOR O IGUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>MENOR</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>MENOR O IGUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>VACÍO</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierra la ventana</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprime el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño normal</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Nenhuma página</source>
        <translation>Ninguna página</translation>
    </message>
</context>
<context>
    <name>TF_DemoRedeCartao</name>
    <message>
        <source>Redes de Cartão</source>
        <translation>Redes de Tarjeta</translation>
    </message>
</context>
<context>
    <name>PlaceholderScreen</name>
    <message>
        <source>Esta tela ainda não está disponível nesta versão do módulo.</source>
        <translation>Esta pantalla aún no está disponible en esta versión del módulo.</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Relatório de Analise de Venda</source>
        <translation>Informe de Análisis de Ventas</translation>
    </message>
    <message>
        <source>Relação de Vendas de ECF por Forma de Pagamento</source>
        <translation>Ventas de ECF por Forma de Pago</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresa</name>
    <message>
        <source>Parâmetros PDV por Empresa</source>
        <translation>Parámetros de TPV por Empresa</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaDetalhe</name>
    <message>
        <source>Enviar Dados Iniciais</source>
        <translation>Enviar Datos Iniciales</translation>
    </message>
    <message>
        <source>Detalhe Parâmetros PDV por Empresa</source>
        <translation>Detalle de Parámetros de TPV por Empresa</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Layout Tela</source>
        <translation>Diseño de Pantalla</translation>
    </message>
    <message>
        <source>Movimentação Caixa</source>
        <translation>Movimientos de Caja</translation>
    </message>
    <message>
        <source>Exportação/Importação</source>
        <translation>Exportación/Importación</translation>
    </message>
    <message>
        <source>Grupo de Família à Exportar</source>
        <translation>Grupos de Familia a Exportar</translation>
    </message>
    <message>
        <source>Comanda</source>
        <translation>Comanda</translation>
    </message>
    <message>
        <source>Atendente</source>
        <translation>Dependiente</translation>
    </message>
    <message>
        <source>Pontos de Venda</source>
        <translation>Puntos de Venta</translation>
    </message>
    <message>
        <source>Configuração de E-Mail</source>
        <translation>Configuración de Correo</translation>
    </message>
    <message>
        <source>Contabilidade</source>
        <translation>Contabilidad</translation>
    </message>
    <message>
        <source>Modelo Pesquisa Produto</source>
        <translation>Modelo de Búsqueda de Productos</translation>
    </message>
    <message>
        <source>Fechada (Selecionar Produtos)</source>
        <translation>Cerrada (Seleccionar Productos)</translation>
    </message>
    <message>
        <source>Aberta</source>
        <translation>Abierta</translation>
    </message>
    <message>
        <source>Dados Solicitar Cliente</source>
        <translation>Datos a Pedir al Cliente</translation>
    </message>
    <message>
        <source>CPF/CNPJ e Endereço</source>
        <translation>CPF/CNPJ y Dirección</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Cliente Padrão</source>
        <translation>Cliente por Defecto</translation>
    </message>
    <message>
        <source>Agente Vendas Padrão</source>
        <translation>Agente de Ventas por Defecto</translation>
    </message>
    <message>
        <source>Tabela Preço Padrão</source>
        <translation>Tarifa por Defecto</translation>
    </message>
    <message>
        <source>Caminho Help</source>
        <translation>Ruta de la Ayuda</translation>
    </message>
    <message>
        <source>Mensagem Cupom</source>
        <translation>Mensaje del Ticket</translation>
    </message>
    <message>
        <source>Desconto Máximo Permitido</source>
        <translation>Descuento Máximo Permitido</translation>
    </message>
    <message>
        <source>Casas Decimais Para Preço</source>
        <translation>Decimales del Precio</translation>
    </message>
    <message>
        <source>Casas Decimais Para Quantidade</source>
        <translation>Decimales de la Cantidad</translation>
    </message>
    <message>
        <source>Obrigatório informar Endereço para Vendas igual ou superior a R$</source>
        <translation>Dirección obligatoria en ventas iguales o superiores a R$</translation>
    </message>
    <message>
        <source>Informar motivo para Acréscimo/Desconto</source>
        <translation>Informar el motivo de recargos/descuentos</translation>
    </message>
    <message>
        <source>Arredondar Valor Parcela (Facilitar Troco)</source>
        <translation>Redondear el valor de la cuota (facilitar el cambio)</translation>
    </message>
    <message>
        <source>Exibir Somente Produtos Ativos</source>
        <translation>Mostrar solo productos activos</translation>
    </message>
    <message>
        <source>Solicitar CPF ao iniciar venda</source>
        <translation>Pedir el CPF al iniciar la venta</translation>
    </message>
    <message>
        <source>Não Validar Limite Crédito</source>
        <translation>No validar el límite de crédito</translation>
    </message>
    <message>
        <source>Bloquear digitação do código de barras</source>
        <translation>Bloquear la digitación del código de barras</translation>
    </message>
    <message>
        <source>Utilizar Valor Unit. Bruto no item em promoção (jogando diferença em desconto)</source>
        <translation>Usar precio unit. bruto en artículo en promoción (diferencia como descuento)</translation>
    </message>
    <message>
        <source>Escolher Modelo Documento NFe ou NFCe por Venda</source>
        <translation>Elegir el documento NFe o NFCe en cada venta</translation>
    </message>
    <message>
        <source>Sincronizar Carga Dados</source>
        <translation>Sincronizar la carga de datos</translation>
    </message>
    <message>
        <source>Imprimir Cópia Comprovante Convênio</source>
        <translation>Imprimir copia del comprobante de convenio</translation>
    </message>
    <message>
        <source>Imprimir Comprovante Parcelamento</source>
        <translation>Imprimir el comprobante de cuotas</translation>
    </message>
    <message>
        <source>Código de Barras Dígito Inicial</source>
        <translation>Dígito inicial del código de barras</translation>
    </message>
    <message>
        <source>Quantidade de Dígitos</source>
        <translation>Cantidad de dígitos</translation>
    </message>
    <message>
        <source>Imprimir Resumo Impostos no Cupom</source>
        <translation>Imprimir resumen de impuestos en el ticket</translation>
    </message>
    <message>
        <source>Por Imposto</source>
        <translation>Por impuesto</translation>
    </message>
    <message>
        <source>Total Geral</source>
        <translation>Total general</translation>
    </message>
    <message>
        <source>Foco Cursor Ao Pressionar F8 (Finalizar Venda)</source>
        <translation>Foco del cursor al pulsar F8 (cerrar la venta)</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Formas de Pagamento</source>
        <translation>Formas de pago</translation>
    </message>
    <message>
        <source>Quantidade Cópia Comprovante de Convênio</source>
        <translation>Copias del comprobante de convenio</translation>
    </message>
    <message>
        <source>Quantidade Faixa NFe</source>
        <translation>Cantidad del rango NFe</translation>
    </message>
    <message>
        <source>Ativar Controle de Cupons Ignorados em </source>
        <translation>Activar el control de tickets ignorados desde </translation>
    </message>
    <message>
        <source>com um intervalo de </source>
        <translation>con un intervalo de </translation>
    </message>
    <message>
        <source>Hora/Min</source>
        <translation>Hora/Min</translation>
    </message>
    <message>
        <source>Abrir Tela Cadastro Cheque ao Utilizar esta Forma de Pagamento</source>
        <translation>Abrir la ficha del cheque al usar esta forma de pago</translation>
    </message>
    <message>
        <source>Abrir Tela Cadastro Cartão ao Utilizar esta Forma de Pagamento</source>
        <translation>Abrir la ficha de la tarjeta al usar esta forma de pago</translation>
    </message>
    <message>
        <source>Utilizar Ticket como Forma de Pagamento</source>
        <translation>Usar Ticket como forma de pago</translation>
    </message>
    <message>
        <source>Utilizar Voucher como Forma de Pagamento</source>
        <translation>Usar Voucher como forma de pago</translation>
    </message>
    <message>
        <source>Utilizar PIX como Forma de Pagamento</source>
        <translation>Usar PIX como forma de pago</translation>
    </message>
    <message>
        <source>Utilizar Boleto como Forma de Pagamento</source>
        <translation>Usar boleto bancario como forma de pago</translation>
    </message>
    <message>
        <source>Utilizar A Prazo como Forma de Pagamento</source>
        <translation>Usar venta a plazo como forma de pago</translation>
    </message>
    <message>
        <source>Forma Pagamento</source>
        <translation>Forma de Pago</translation>
    </message>
    <message>
        <source> Forma Iniciar Venda </source>
        <translation> Inicio de Venta </translation>
    </message>
    <message>
        <source>Permanecer com os dados da última venda</source>
        <translation>Mantener los datos de la última venta</translation>
    </message>
    <message>
        <source>Limpar os dados da última venda exceto a fita</source>
        <translation>Borrar los datos de la última venta salvo la cinta</translation>
    </message>
    <message>
        <source>Limpar todos os dados da última venda da tela</source>
        <translation>Borrar de la pantalla todos los datos de la última venta</translation>
    </message>
    <message>
        <source> Cobrar Gorjeta</source>
        <translation> Cobrar Propina</translation>
    </message>
    <message>
        <source>Cobrar Gorjeta</source>
        <translation>Cobrar propina</translation>
    </message>
    <message>
        <source>% Gorjeta</source>
        <translation>% Propina</translation>
    </message>
    <message>
        <source>Produto SAT</source>
        <translation>Producto SAT</translation>
    </message>
    <message>
        <source>Produto NFCe-NFe</source>
        <translation>Producto NFCe-NFe</translation>
    </message>
    <message>
        <source>Cores</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Azul</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Preto</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Cinza</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Formulário</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>Botões Acima</source>
        <translation>Botones Superiores</translation>
    </message>
    <message>
        <source>Botões Abaixo</source>
        <translation>Botones Inferiores</translation>
    </message>
    <message>
        <source>Objeto</source>
        <translation>Objeto</translation>
    </message>
    <message>
        <source>Fonte</source>
        <translation>Letra</translation>
    </message>
    <message>
        <source>Fundo</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Título da Grade</source>
        <translation>Título de la Tabla</translation>
    </message>
    <message>
        <source>Célula 1 da Grade</source>
        <translation>Celda 1 de la Tabla</translation>
    </message>
    <message>
        <source>Célula 2 da Grade</source>
        <translation>Celda 2 de la Tabla</translation>
    </message>
    <message>
        <source>Célula Selecionada da Grade</source>
        <translation>Celda Seleccionada de la Tabla</translation>
    </message>
    <message>
        <source>Campo Desabilitado</source>
        <translation>Campo Deshabilitado</translation>
    </message>
    <message>
        <source>Campo Selecionado</source>
        <translation>Campo Seleccionado</translation>
    </message>
    <message>
        <source>Arquivo Imagem Fundo</source>
        <translation>Archivo de Imagen de Fondo</translation>
    </message>
    <message>
        <source>Posição Menu</source>
        <translation>Posición del Menú</translation>
    </message>
    <message>
        <source>Intervalo Tempo para Integração</source>
        <translation>Intervalo de Tiempo para Integración</translation>
    </message>
    <message>
        <source>Quantidade de Cupons para Integração</source>
        <translation>Cantidad de Cupones para Integración</translation>
    </message>
    <message>
        <source>Intervalo Tempo Comunicação Offline</source>
        <translation>Intervalo de Comunicación sin Conexión</translation>
    </message>
    <message>
        <source>Quantidade de Sequencias para Clientes</source>
        <translation>Cantidad de Secuencias para Clientes</translation>
    </message>
    <message>
        <source>Venda</source>
        <translation>Venta</translation>
    </message>
    <message>
        <source>Contas a Receber</source>
        <translation>Cuentas por Cobrar</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Inventario</translation>
    </message>
    <message>
        <source>Nota Fiscal Eletrônica</source>
        <translation>Factura Electrónica</translation>
    </message>
    <message>
        <source>Categoria Pedido</source>
        <translation>Categoría de Pedido</translation>
    </message>
    <message>
        <source>Tabela Preço à Vista</source>
        <translation>Tabla de Precios al Contado</translation>
    </message>
    <message>
        <source>Tabela de Preço à Prazo</source>
        <translation>Tabla de Precios a Plazo</translation>
    </message>
    <message>
        <source>Tabela Preço Limite</source>
        <translation>Tabla de Precios Límite</translation>
    </message>
    <message>
        <source>Tabela Preço Promoção</source>
        <translation>Tabla de Precios de Promoción</translation>
    </message>
    <message>
        <source>Espécie Nota</source>
        <translation>Especie de Nota</translation>
    </message>
    <message>
        <source>Espécie Título NFCe</source>
        <translation>Especie de Título NFCe</translation>
    </message>
    <message>
        <source>Espécie Cheque</source>
        <translation>Especie de Cheque</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empresa Local</source>
        <translation>Empresa local</translation>
    </message>
    <message>
        <source>Espécie Título NFe</source>
        <translation>Especie de Título NFe</translation>
    </message>
    <message>
        <source>Espécie Título SAT</source>
        <translation>Especie de Título SAT</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Tipo Mov. Cancelamento</source>
        <translation>Tipo Mov. Cancelación</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Emitir Cupom NFe</source>
        <translation>Emitir Cupón NFe</translation>
    </message>
    <message>
        <source>Modelo Documento SAT</source>
        <translation>Modelo de Documento SAT</translation>
    </message>
    <message>
        <source>Emitir Cupom SAT</source>
        <translation>Emitir Cupón SAT</translation>
    </message>
    <message>
        <source>Ativar Envio Email Logs com Erro</source>
        <translation>Activar Envío de Logs con Error por Correo</translation>
    </message>
    <message>
        <source>Intervalo para Notificação</source>
        <translation>Intervalo de Notificación</translation>
    </message>
    <message>
        <source>E-Mail Destinatário</source>
        <translation>Correo del Destinatario</translation>
    </message>
    <message>
        <source>Formato E-Mail</source>
        <translation>Formato del Correo</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>eCAX Offline</source>
        <translation>eCAX sin Conexión</translation>
    </message>
    <message>
        <source>Enviar Cupom para Retaguarda Online Após Finalizar Venda</source>
        <translation>Enviar Cupón al Back Office en Línea al Finalizar la Venta</translation>
    </message>
    <message>
        <source>Quantidade Carga para Integração</source>
        <translation>Cantidad de Carga para Integración</translation>
    </message>
    <message>
        <source>Contabilizar Saídas</source>
        <translation>Contabilizar Salidas</translation>
    </message>
    <message>
        <source>Contabilizar Valor Liquido da Venda</source>
        <translation>Contabilizar Valor Neto de la Venta</translation>
    </message>
    <message>
        <source>Contabilizar Valor Bruto da Venda</source>
        <translation>Contabilizar Valor Bruto de la Venta</translation>
    </message>
    <message>
        <source>Conta Acréscimo</source>
        <translation>Cuenta de Recargo</translation>
    </message>
    <message>
        <source>Conta Desconto</source>
        <translation>Cuenta de Descuento</translation>
    </message>
    <message>
        <source>Senha Supervisor</source>
        <translation>Contraseña del Supervisor</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Caja</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <source>Cartão de Crédito</source>
        <translation>Tarjeta de Crédito</translation>
    </message>
    <message>
        <source>Histórico Movimento Bancário</source>
        <translation>Historial Movimiento Bancario</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Sangria</source>
        <translation>Retiro</translation>
    </message>
    <message>
        <source>Suprimentos</source>
        <translation>Suministros</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Exibe Movimentação Financeira ao Fechar o Caixa</source>
        <translation>Muestra Movimiento Financiero al Cerrar la Caja</translation>
    </message>
    <message>
        <source>Não gerar Movimentação Bancária na Abertura Caixa</source>
        <translation>No generar Movimiento Bancario en la Apertura de Caja</translation>
    </message>
    <message>
        <source>Não gerar Movimentação Bancária no Fechamento Caixa</source>
        <translation>No generar Movimiento Bancario en el Cierre de Caja</translation>
    </message>
    <message>
        <source>Alterar Senha Supervisor</source>
        <translation>Cambiar Contraseña Supervisor</translation>
    </message>
    <message>
        <source>Solicitar Senha Supervisor para</source>
        <translation>Solicitar Contraseña Supervisor para</translation>
    </message>
    <message>
        <source>Realizar Sangria</source>
        <translation>Realizar Retiro</translation>
    </message>
    <message>
        <source>Realizar Suprimento</source>
        <translation>Realizar Suministro</translation>
    </message>
    <message>
        <source>Abrir Caixa</source>
        <translation>Abrir Caja</translation>
    </message>
    <message>
        <source>Fechar Caixa</source>
        <translation>Cerrar Caja</translation>
    </message>
    <message>
        <source>Acessar a Tela do TEF</source>
        <translation>Acceder a la Pantalla del TEF</translation>
    </message>
    <message>
        <source>Abrir Gaveta de Dinheiro</source>
        <translation>Abrir Cajón de Dinero</translation>
    </message>
    <message>
        <source>Excluir o Item/Venda</source>
        <translation>Eliminar el Ítem/Venta</translation>
    </message>
    <message>
        <source>Liberar Venda sem Limite</source>
        <translation>Liberar Venta sin Límite</translation>
    </message>
    <message>
        <source>Reimprimir Comanda</source>
        <translation>Reimprimir Pedido</translation>
    </message>
    <message>
        <source>Permite Anular Cupom</source>
        <translation>Permite Anular Cupón</translation>
    </message>
    <message>
        <source>Permite Alterar Modo Envio</source>
        <translation>Permite Cambiar Modo de Envío</translation>
    </message>
    <message>
        <source>Permite Liberar Limite de Crédito do Cliente</source>
        <translation>Permite Liberar Límite de Crédito del Cliente</translation>
    </message>
    <message>
        <source>Permite Digitar Código de Barras</source>
        <translation>Permite Teclear Código de Barras</translation>
    </message>
    <message>
        <source>Visualizar valor dos documentos e botão de exportação do Excel</source>
        <translation>Ver valor de los documentos y botón de exportación a Excel</translation>
    </message>
    <message>
        <source>Habilitar Pesquisa Produto</source>
        <translation>Habilitar Búsqueda Producto</translation>
    </message>
    <message>
        <source>Habilitar Valor Unitário</source>
        <translation>Habilitar Valor Unitario</translation>
    </message>
    <message>
        <source>Habilitar Quantidade</source>
        <translation>Habilitar Cantidad</translation>
    </message>
    <message>
        <source>Habilitar Desconto/Acréscimo Item</source>
        <translation>Habilitar Descuento/Recargo Ítem</translation>
    </message>
    <message>
        <source>Permissão Centralizada por Supervisor</source>
        <translation>Permiso Centralizado por Supervisor</translation>
    </message>
    <message>
        <source>Imprime Cupom Cancelado</source>
        <translation>Imprime Cupón Cancelado</translation>
    </message>
    <message>
        <source>Utiliza Servidor TEF</source>
        <translation>Usa Servidor TEF</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo de TEF</translation>
    </message>
    <message>
        <source>Caminho Requisição</source>
        <translation>Carpeta Solicitud</translation>
    </message>
    <message>
        <source>Caminho Resposta</source>
        <translation>Carpeta Respuesta</translation>
    </message>
    <message>
        <source>Comprovante</source>
        <translation>Comprobante</translation>
    </message>
    <message>
        <source>Via Única</source>
        <translation>Vía Única</translation>
    </message>
    <message>
        <source>Duas Vias</source>
        <translation>Dos Vías</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>Inclui Rede</source>
        <translation>Incluye Red</translation>
    </message>
    <message>
        <source>Altera Rede</source>
        <translation>Modifica Red</translation>
    </message>
    <message>
        <source>Exclui Rede</source>
        <translation>Elimina Red</translation>
    </message>
    <message>
        <source>Selecione a pasta</source>
        <translation>Seleccione la carpeta</translation>
    </message>
    <message>
        <source>É necessário informar a rede!</source>
        <translation>¡Es necesario informar la red!</translation>
    </message>
    <message>
        <source>Rede já cadastrada!</source>
        <translation>¡Red ya registrada!</translation>
        <source>Enviar Dados Iniciais</source>
        <translation>Enviar Datos Iniciales</translation>
    </message>
    <message>
        <source>Adiciona</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>Modifica</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>Gerenciador eDoc NFe</source>
        <translation>Gestor eDoc NFe</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modalidad</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>Ambiente</source>
        <translation>Entorno</translation>
    </message>
    <message>
        <source>Situação SEFAZ</source>
        <translation>Situación SEFAZ</translation>
    </message>
    <message>
        <source>Situação SCAN</source>
        <translation>Situación SCAN</translation>
    </message>
    <message>
        <source>Motivo Contingência</source>
        <translation>Motivo de Contingencia</translation>
    </message>
    <message>
        <source>Obs.: O Grupo Família checado será replicado para todas as empresas que possuirem Ponto de Venda ativos.</source>
        <translation>Obs.: El grupo de familia marcado se replica a todas las empresas que tengan puntos de venta activos.</translation>
    </message>
    <message>
        <source>Local Impressão</source>
        <translation>Local de Impresión</translation>
    </message>
    <message>
        <source>Forma de Imprimir Item na Comanda</source>
        <translation>Forma de Imprimir el Ítem en la Comanda</translation>
    </message>
    <message>
        <source>Junto</source>
        <translation>Juntos</translation>
    </message>
    <message>
        <source>Separado</source>
        <translation>Por separado</translation>
    </message>
    <message>
        <source>Imprimir Valor Total &quot;por Pessoa&quot; </source>
        <translation>Imprimir Valor Total &quot;por Persona&quot; </translation>
    </message>
    <message>
        <source>Altera</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Inclui</source>
        <translation>Incluir</translation>
    </message>
    <message>
        <source>Inclui Local Impressão</source>
        <translation>Incluir Local de Impresión</translation>
    </message>
    <message>
        <source>Altera Local Impressão</source>
        <translation>Modificar Local de Impresión</translation>
    </message>
    <message>
        <source>Exclui Local Impressão</source>
        <translation>Eliminar Local de Impresión</translation>
    </message>
    <message>
        <source>Obs.: Local Impressão que esta disponível para ser utilizado na comanda</source>
        <translation>Obs.: Local de impresión disponible para usar en la comanda</translation>
    </message>
    <message>
        <source>Utiliza Atendente Comanda/Cupom</source>
        <translation>Utiliza Asistente en Comanda/Cupón</translation>
    </message>
    <message>
        <source>Inclui Atendente</source>
        <translation>Incluir Asistente</translation>
    </message>
    <message>
        <source>Exclui Atendente</source>
        <translation>Eliminar Asistente</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Movimento_Caixa_Retaguarda</name>
    <message>
        <source>Relatório de Movimento de Caixa</source>
        <translation>Informe de Movimiento de Caja</translation>
    </message>
    <message>
        <source>&lt; Todos &gt;</source>
        <translation>&lt; Todos &gt;</translation>
    </message>
    <message>
        <source>Agrupar Fechamentos por Dia</source>
        <translation>Agrupar cierres por día</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Operadora</source>
        <translation>Operadora</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Período de Vencimento dos Títulos</source>
        <translation>Período de Vencimiento de los Títulos</translation>
    </message>
    <message>
        <source>Ponto de Venda</source>
        <translation>Punto de Venta</translation>
    </message>
    <message>
        <source>Resumo Operadoras Cartão</source>
        <translation>Resumen de operadoras de tarjeta</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>ModuleApplication</name>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy distinta de la de este ordenador.</translation>
    </message>
</context>
<context>
    <name>TF_RAnaliseVenda</name>
    <message>
        <source>Relatório de Analise de Venda</source>
        <translation>Informe de Análisis de Ventas</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
</context>
<context>
    <name>TF_RVendasECFFormaPagamento</name>
    <message>
        <source>Relação de Vendas de ECF por Forma de Pagamento</source>
        <translation>Relación de Ventas de ECF por Forma de Pago</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Ponto de Venda</source>
        <translation>Punto de Venta</translation>
    </message>
    <message>
        <source>Forma de Pagamento</source>
        <translation>Forma de Pago</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>&lt; Todos &gt;</source>
        <translation>&lt; Todos &gt;</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; Todas &gt;</translation>
    </message>
</context>
<context>
    <name>TF_AlterarSenhaPDV</name>
    <message>
        <source>Alterar Senha Caixa...</source>
        <translation>Cambiar Contraseña de Caja...</translation>
    </message>
    <message>
        <source>Alterar Senha Conexão Banco...</source>
        <translation>Cambiar Contraseña de Conexión a la Base de Datos...</translation>
    </message>
    <message>
        <source>Alterar Senha</source>
        <translation>Cambiar Contraseña</translation>
    </message>
    <message>
        <source>Nova Senha</source>
        <translation>Nueva Contraseña</translation>
    </message>
    <message>
        <source>Confirmar Senha</source>
        <translation>Confirmar Contraseña</translation>
    </message>
    <message>
        <source>Grava Alteração</source>
        <translation>Graba Cambio</translation>
    </message>
    <message>
        <source>Cancela Alteração</source>
        <translation>Cancela Cambio</translation>
    </message>
    <message>
        <source>É necessário informar uma nova senha. Por favor verifique!</source>
        <translation>Es necesario informar una nueva contraseña. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>É necessário informar a confirmação da nova senha. Por favor verifique!</source>
        <translation>Es necesario informar la confirmación de la nueva contraseña. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>A Confirmação da Nova Senha não confere com a senha digitada. Por favor verifique!</source>
        <translation>La Confirmación de la Nueva Contraseña no coincide con la contraseña digitada. ¡Por favor verifique!</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaRedeCartaoCreditoDetalhe</name>
    <message>
        <source>Rede Cartão Crédito Detalhe</source>
        <translation>Detalle Red Tarjeta de Crédito</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Predeterminada</translation>
    </message>
</context>
<context>
    <name>TF_CapturaTeclado</name>
    <message>
        <source>Capturar teclas digitadas</source>
        <translation>Capturar teclas pulsadas</translation>
    </message>
    <message>
        <source>Pressione as teclas desejadas para serem capturadas automaticamente.</source>
        <translation>Presione las teclas deseadas para que sean capturadas automáticamente.</translation>
    </message>
    <message>
        <source>&amp;Excluir Seleção</source>
        <translation>&amp;Eliminar Selección</translation>
    </message>
    <message>
        <source>&amp;Padrão (#13#10)</source>
        <translation>&amp;Predeterminado (#13#10)</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaDetalhePontoVenda</name>
    <message>
        <source>Detalhes Ponto Venda</source>
        <translation>Detalles del Punto de Venta</translation>
    </message>
    <message>
        <source>Código Equipamento</source>
        <translation>Código del Equipo</translation>
    </message>
    <message>
        <source>Nome Equipamento</source>
        <translation>Nombre del Equipo</translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation>Modelo de Equipo</translation>
    </message>
    <message>
        <source>Número Série</source>
        <translation>Número de Serie</translation>
    </message>
    <message>
        <source>Série NFCe</source>
        <translation>Serie NFCe</translation>
    </message>
    <message>
        <source>Modelo Documento</source>
        <translation>Modelo de Documento</translation>
    </message>
    <message>
        <source>Conta Caixa</source>
        <translation>Cuenta Caja</translation>
    </message>
    <message>
        <source>Senha Abertura</source>
        <translation>Contraseña de Apertura</translation>
    </message>
    <message>
        <source>Alterar Senha Abertura</source>
        <translation>Cambiar Contraseña de Apertura</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Mídia</source>
        <translation>Medio</translation>
    </message>
    <message>
        <source>Modo</source>
        <translation>Modalidad</translation>
    </message>
    <message>
        <source>Utiliza NFe</source>
        <translation>Utiliza NFe (factura electrónica)</translation>
    </message>
    <message>
        <source>Série NFe</source>
        <translation>Serie NFe</translation>
    </message>
    <message>
        <source>Conexões</source>
        <translation>Conexiones</translation>
    </message>
    <message>
        <source>Conexão Banco Dados</source>
        <translation>Conexión Base de Datos</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo de Base</translation>
    </message>
    <message>
        <source>String Conexão</source>
        <translation>Cadena de Conexión</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Alterar Senha do Banco</source>
        <translation>Cambiar Contraseña de la Base</translation>
    </message>
    <message>
        <source>Conexão Agente</source>
        <translation>Conexión Agente</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Porta</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Conexão WebService</source>
        <translation>Conexión WebService</translation>
    </message>
    <message>
        <source>Url</source>
        <translation>Dirección URL</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Impressora</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Tipo Emissão</source>
        <translation>Tipo de Emisión</translation>
    </message>
    <message>
        <source>Motivo Alteração</source>
        <translation>Motivo del Cambio</translation>
    </message>
    <message>
        <source>Data Contingência</source>
        <translation>Fecha de Contingencia</translation>
    </message>
    <message>
        <source>Final Expediente</source>
        <translation>Fin de la Jornada</translation>
    </message>
    <message>
        <source>Forma de Impressão</source>
        <translation>Forma de Impresión</translation>
    </message>
    <message>
        <source>eDoc/NeverStop</source>
        <translation>eDoc/NeverStop (servicio)</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Impresora local</translation>
    </message>
    <message>
        <source>PrintManager</source>
        <translation>PrintManager (servicio)</translation>
    </message>
    <message>
        <source>Gera Movimentação em Caixa Fechamento</source>
        <translation>Genera Movimiento en Caja al Cierre</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Fechamento</source>
        <translation>Cierre</translation>
    </message>
    <message>
        <source>Forma Contingência Automática</source>
        <translation>Contingencia Automática</translation>
    </message>
    <message>
        <source>Tempo Intervalo</source>
        <translation>Intervalo de Tiempo</translation>
    </message>
    <message>
        <source>Minutos</source>
        <translation>Minutos de espera</translation>
    </message>
    <message>
        <source>Transmitir Contingência Automaticamente</source>
        <translation>Transmitir Contingencia Automáticamente</translation>
    </message>
    <message>
        <source>OFF-Line</source>
        <translation>Sin conexión</translation>
    </message>
    <message>
        <source>Gera Movimento de Fechamento na Retaguarda</source>
        <translation>Genera Movimiento de Cierre en la Trastienda</translation>
    </message>
    <message>
        <source>Tela Controle de Contingências Automática</source>
        <translation>Control automático de contingencias</translation>
    </message>
    <message>
        <source>Tempo de Inatividade</source>
        <translation>Tiempo de Inactividad</translation>
    </message>
    <message>
        <source>Tipo Leitor</source>
        <translation>Tipo de Lector</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Puerto serie</translation>
    </message>
    <message>
        <source>Teclado/USB</source>
        <translation>Teclado/USB (HID)</translation>
    </message>
    <message>
        <source>Bits por Segundo</source>
        <translation>Bits por Segundo (baudios)</translation>
    </message>
    <message>
        <source>Bits de Dados</source>
        <translation>Bits de Datos</translation>
    </message>
    <message>
        <source>Paridade</source>
        <translation>Paridad</translation>
    </message>
    <message>
        <source>Bits de Parada</source>
        <translation>Bits de Parada (stop)</translation>
    </message>
    <message>
        <source>Controle de Fluxo</source>
        <translation>Control de Flujo</translation>
    </message>
    <message>
        <source>Inicio da String</source>
        <translation>Inicio de la Cadena</translation>
    </message>
    <message>
        <source>Fim da String</source>
        <translation>Fin de la Cadena</translation>
    </message>
    <message>
        <source>Tamanho da String</source>
        <translation>Longitud de la Cadena</translation>
    </message>
    <message>
        <source>Caminho Requisição</source>
        <translation>Ruta de Solicitud</translation>
    </message>
    <message>
        <source>Caminho Resposta</source>
        <translation>Ruta de Respuesta</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>Dirección IP</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Signa AC</source>
        <translation>Firma AC</translation>
    </message>
    <message>
        <source>Versão</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Número Série Equipamento</source>
        <translation>Número de Serie del Equipo</translation>
    </message>
    <message>
        <source>SAT</source>
        <translation>SAT (equipo fiscal)</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaDetalheLocalImpressao</name>
    <message>
        <source>Parametro PDV Detalhe Local Impressão</source>
        <translation>Parámetro PDV Detalle Local de Impresión</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Impresora</translation>
    </message>
    <message>
        <source>Localiza Impressora</source>
        <translation>Buscar Impresora</translation>
    </message>
</context>
<context>
    <name>TF_ParametroPDVEmpresaDetalheLocalImpressaoFiltraImpressora</name>
    <message>
        <source>Localiza Impressora</source>
        <translation>Buscar Impresora</translation>
    </message>
</context>
</TS>
