<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>HostMainWindow</name>
    <message>
        <source>Forma de Pagamento</source>
        <translation>Payment Methods</translation>
    </message>
    <message>
        <source>Parâmetros PDV por Empresa</source>
        <translation>POS Settings by Company</translation>
    </message>
    <message>
        <source>Relação de Vendas de ECF por Forma de Pagamento</source>
        <translation>Fiscal Printer Sales by Payment Method</translation>
    </message>
    <message>
        <source>Relatório de Movimento de Caixa</source>
        <translation>Cash Movement Report</translation>
    </message>
    <message>
        <source>Relatório de Análise de Venda</source>
        <translation>Sales Analysis Report</translation>
    </message>
    <message>
        <source>Retaguarda - PDV</source>
        <translation>Back Office - POS</translation>
    </message>
    <message>
        <source>&amp;PDV</source>
        <translation>&amp;POS</translation>
    </message>
    <message>
        <source>&amp;Idioma</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Retaguarda do PDV</source>
        <translation>POS Back Office</translation>
    </message>
    <message>
        <source>Escolha uma tela (ou Ctrl+1 a Ctrl+5):</source>
        <translation>Choose a screen (or Ctrl+1 to Ctrl+5):</translation>
    </message>
    <message>
        <source>Abrir as telas em modo &amp;modal</source>
        <translation>Open screens as &amp;modal windows</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Banco de dados: %1</source>
        <translation>Database: %1</translation>
    </message>
    <message>
        <source>Usuário: %1</source>
        <translation>User: %1</translation>
    </message>
    <message>
        <source>Empresa: %1</source>
        <translation>Company: %1</translation>
    </message>
    <message>
        <source>(não informada)</source>
        <translation>(not set)</translation>
    </message>
    <message>
        <source>Feche as telas do PDV abertas antes de trocar o idioma.</source>
        <translation>Close the open POS screens before changing the language.</translation>
    </message>
</context>
</TS>
