<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>HostMainWindow</name>
    <message>
        <source>Forma de Pagamento</source>
        <translation>Formas de Pago</translation>
    </message>
    <message>
        <source>Parâmetros PDV por Empresa</source>
        <translation>Parámetros de TPV por Empresa</translation>
    </message>
    <message>
        <source>Relação de Vendas de ECF por Forma de Pagamento</source>
        <translation>Ventas de ECF por Forma de Pago</translation>
    </message>
    <message>
        <source>Relatório de Movimento de Caixa</source>
        <translation>Informe de Movimiento de Caja</translation>
    </message>
    <message>
        <source>Relatório de Análise de Venda</source>
        <translation>Informe de Análisis de Ventas</translation>
    </message>
    <message>
        <source>Retaguarda - PDV</source>
        <translation>Back Office - TPV</translation>
    </message>
    <message>
        <source>&amp;PDV</source>
        <translation>&amp;TPV</translation>
    </message>
    <message>
        <source>&amp;Idioma</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>Retaguarda do PDV</source>
        <translation>Back Office del TPV</translation>
    </message>
    <message>
        <source>Escolha uma tela (ou Ctrl+1 a Ctrl+5):</source>
        <translation>Elija una pantalla (o Ctrl+1 a Ctrl+5):</translation>
    </message>
    <message>
        <source>Abrir as telas em modo &amp;modal</source>
        <translation>Abrir las pantallas en modo &amp;modal</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Banco de dados: %1</source>
        <translation>Base de datos: %1</translation>
    </message>
    <message>
        <source>Usuário: %1</source>
        <translation>Usuario: %1</translation>
    </message>
    <message>
        <source>Empresa: %1</source>
        <translation>Empresa: %1</translation>
    </message>
    <message>
        <source>(não informada)</source>
        <translation>(no informada)</translation>
    </message>
    <message>
        <source>Feche as telas do PDV abertas antes de trocar o idioma.</source>
        <translation>Cierre las pantallas del TPV abiertas antes de cambiar el idioma.</translation>
    </message>
</context>
</TS>
