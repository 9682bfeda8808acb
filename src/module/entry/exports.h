#ifndef RETAGUARDA_PDV_EXPORTS_H
#define RETAGUARDA_PDV_EXPORTS_H
/*
 * The binary interface of the back-office POS module (libretaguarda_pdv.so).
 * Plain C: the host resolves these names with dlsym.
 *
 * Arguments
 *   reserved     pointer-sized first argument of every export except LibExit;
 *                never read by the module (pass NULL).
 *   database     the host's open database connection: an rg::sql::Connection*
 *                passed as void*. The module shares it (never opens, logs in,
 *                commits on its own or closes it).
 *   params       the host's connection parameters: NUL-terminated UTF-8 text
 *                of "NAME=value" lines separated by "\n" (a "\r" before the
 *                "\n" is ignored). Names are compared without case. Keys read:
 *                the 21 connection keys copied into the module's database,
 *                "LANGUAGE" (1 Portuguese, 2 Spanish, 3 English; default 1)
 *                and "CIFRA CHAVE" (optional, the 47 printable ASCII characters
 *                that end the key of the terminals' password scrambler; the
 *                environment variable RETAGUARDA_CIFRA_CHAVE is used when the
 *                list has none).
 *   modal        one byte: nonzero shows the screen modally and returns when
 *                it is closed; zero shows it and returns at once.
 *
 * Calling order: load the library, DBSync (again whenever the host
 * reconnects), screen exports, LibExit after every screen is closed, unload.
 * Every call happens on the host's GUI thread with a QApplication alive.
 *
 * The host's rg::sql::Connection keeps objects made by the module's code (its
 * prepared-statement cache), so the host loads the module with RTLD_NODELETE
 * (or keeps it loaded) while that connection lives, and both come from the
 * same build of the database layer.
 *
 * Errors: a screen export reports its errors itself (error dialog) and never
 * lets one out. DBSync lets its errors out as C++ exceptions derived from
 * std::exception (the host is built with the same compiler and runtime), so a
 * C++ host calls it inside try/catch.
 */
#ifdef __cplusplus
extern "C" {
#endif

typedef void (*RgDBSyncFn)(void* reserved, void* database, const char* params);
typedef void (*RgLibExitFn)(void);
typedef void (*RgScreenFn)(void* reserved, unsigned char modal);

void DBSync(void* reserved, void* database, const char* params);
void LibExit(void);
void ex_F_Relatorio_Movimento_Caixa(void* reserved, unsigned char modal);
void Ex_F_RAnaliseVenda(void* reserved, unsigned char modal);
void ex_F_RVendasECFFormaPagamento(void* reserved, unsigned char modal);
void ex_F_ParametroPDVEmpresa(void* reserved, unsigned char modal);
void ex_F_FormaPagamentoPDV(void* reserved, unsigned char modal);

#ifdef __cplusplus
}
#endif

#endif
