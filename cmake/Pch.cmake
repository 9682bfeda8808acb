# Slim precompiled headers: only the Qt headers the sources really use.
# rg_pch(<target> core|widgets)
function(rg_pch target kind)
  if(kind STREQUAL "widgets")
    target_precompile_headers(${target} PRIVATE
      <QString> <QStringList> <QVariant> <QList> <QHash> <QDateTime> <QObject>
      <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QLayout>)
  else()
    target_precompile_headers(${target} PRIVATE
      <string> <vector> <memory> <unordered_map> <QString> <QStringList> <QVariant> <QList>
      <QHash> <QDateTime>)
  endif()
endfunction()
