<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>DialogService</name>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Si</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>Advertência</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Informacíon</translation>
    </message>
    <message>
        <source> Atenção </source>
        <translation> Atención </translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Anular</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignorar</translation>
    </message>
</context>
<context>
    <name>DataSet</name>
    <message>
        <source>O registro foi alterado por outro usuário. Recarregue os dados e tente de novo.</source>
        <translation>El registro fue modificado por otro usuario. Recargue los datos e intente de nuevo.</translation>
    </message>
    <message>
        <source>O registro foi excluído por outro usuário. Recarregue os dados.</source>
        <translation>El registro fue borrado por otro usuario. Recargue los datos.</translation>
    </message>
    <message>
        <source>O registro está em uso por outro usuário. Aguarde alguns instantes e tente de novo.</source>
        <translation>El registro está en uso por otro usuario. Espere unos instantes e intente de nuevo.</translation>
    </message>
</context>
</TS>
