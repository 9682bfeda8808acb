<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>DialogService</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Advertência</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source> Atenção </source>
        <translation> Attention </translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
</context>
<context>
    <name>DataSet</name>
    <message>
        <source>O registro foi alterado por outro usuário. Recarregue os dados e tente de novo.</source>
        <translation>The record was changed by another user. Reload the data and try again.</translation>
    </message>
    <message>
        <source>O registro foi excluído por outro usuário. Recarregue os dados.</source>
        <translation>The record was deleted by another user. Reload the data.</translation>
    </message>
    <message>
        <source>O registro está em uso por outro usuário. Aguarde alguns instantes e tente de novo.</source>
        <translation>The record is in use by another user. Wait a moment and try again.</translation>
    </message>
</context>
</TS>
