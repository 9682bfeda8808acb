/*
 * Merges PDFs with qpdf. Each input is opened in its own QPDF, its pages are appended to an empty
 * target document, and the target is written to memory before the output path is touched.
 * Buffering the result and then saving it through QSaveFile is what allows the output to be one of
 * the inputs. Each failure becomes an Error whose text names the file involved.
 */
#include "office/pdfmerge.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>
#include <memory>
#include <vector>

namespace rg::office {

void mergePdfs(const QStringList& inputs, const QString& output)
{
    if (inputs.isEmpty())
        throw Error(QStringLiteral("Nenhum arquivo PDF para mesclar."));

    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper target(merged);
    // The pages' contents are read from the sources while the result is written:
    // every source stays open until then.
    std::vector<std::unique_ptr<QPDF>> sources;
    for (const QString& path : inputs) {
        const QFileInfo info(path);
        if (!info.exists() || !info.isFile())
            throw Error(QStringLiteral("Arquivo PDF não encontrado: \"%1\".").arg(path));
        auto source = std::make_unique<QPDF>();
        source->setSuppressWarnings(true);
        try {
            // The path goes through QFile::encodeName so that non-ASCII names reach qpdf in the
            // local 8-bit encoding.
            source->processFile(QFile::encodeName(path).constData());
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                target.addPage(page, false);
        } catch (const std::exception& e) {
            throw Error(QStringLiteral("Arquivo PDF inválido: \"%1\" (%2).")
                            .arg(path, QString::fromLocal8Bit(e.what())));
        }
        sources.push_back(std::move(source));
    }

    std::shared_ptr<Buffer> bytes;
    try {
        QPDFWriter writer(merged);
        writer.setOutputMemory();
        writer.write();
        bytes = writer.getBufferSharedPointer();
    } catch (const std::exception& e) {
        throw Error(QStringLiteral("Não foi possível mesclar os arquivos PDF: %1")
                        .arg(QString::fromLocal8Bit(e.what())));
    }

    QSaveFile file(output);
    // A failed open, short write or failed commit leads to cancelWriting, so the previous output
    // file is not replaced.
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(bytes->getBuffer()), qint64(bytes->getSize()))
               != qint64(bytes->getSize())
        || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(output, reason));
    }
}

} // namespace rg::office
