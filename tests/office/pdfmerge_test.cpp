#include "office/pdfmerge.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using rg::office::Error;
using rg::office::mergePdfs;

// Writes a PDF with one page per size, each page showing its label.
void makePdf(const QString& path, const std::vector<QPageSize::PageSizeId>& sizes, const QString& label)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(sizes.front()));
    QPainter painter(&writer);
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(QPageSize(sizes[i]));
            writer.newPage();
        }
        painter.drawText(100, 200, QStringLiteral("%1 página %2").arg(label).arg(i + 1));
    }
    painter.end();
}

// Width and height in points of each page of a PDF, read with qpdf.
std::vector<std::pair<int, int>> pageSizes(const QString& path)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<std::pair<int, int>> out;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        out.emplace_back(int(std::lround(box.urx - box.llx)), int(std::lround(box.ury - box.lly)));
    }
    return out;
}

const std::pair<int, int> kA4{595, 842};
const std::pair<int, int> kA5{420, 595};
const std::pair<int, int> kLetter{612, 792};

class MergePdfsTest : public testing::Test {
protected:
    void SetUp() override
    {
        a = dir.filePath(QStringLiteral("a.pdf"));
        b = dir.filePath(QStringLiteral("b.pdf"));
        c = dir.filePath(QStringLiteral("c.pdf"));
        makePdf(a, {QPageSize::A4, QPageSize::A4}, QStringLiteral("A"));
        makePdf(b, {QPageSize::A5}, QStringLiteral("B"));
        makePdf(c, {QPageSize::Letter, QPageSize::A5, QPageSize::Letter}, QStringLiteral("C"));
        ASSERT_EQ(pageSizes(a).size(), 2u);
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString errorOf(const QStringList& inputs, const QString& output)
    {
        try {
            mergePdfs(inputs, output);
        } catch (const Error& e) {
            return e.message();
        }
        return {};
    }

    QTemporaryDir dir;
    QString a, b, c;
};

TEST_F(MergePdfsTest, JoinsThePagesInListOrder)
{
    const struct {
        QStringList inputs;
        std::vector<std::pair<int, int>> pages;
    } cases[] = {
        {{a, b, c}, {kA4, kA4, kA5, kLetter, kA5, kLetter}},
        {{c, a}, {kLetter, kA5, kLetter, kA4, kA4}},
        {{b, b}, {kA5, kA5}}, // a file listed twice gives its pages twice
        {{b}, {kA5}},
    };
    for (const auto& t : cases) {
        const QString out = path("mesclado.pdf");
        mergePdfs(t.inputs, out);
        EXPECT_EQ(pageSizes(out), t.pages) << t.inputs.join(u'|').toStdString();
    }
}

TEST_F(MergePdfsTest, MayWriteOverOneOfItsInputs)
{
    mergePdfs({a, b}, a);
    EXPECT_EQ(pageSizes(a), (std::vector<std::pair<int, int>>{kA4, kA4, kA5}));
}

TEST_F(MergePdfsTest, RefusesMissingAndDamagedInputs)
{
    const QString garbage = path("lixo.pdf");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um PDF\n");
    }
    const QString truncated = path("cortado.pdf"); // as left by an interrupted write
    {
        QFile whole(a);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile f(truncated);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(whole.readAll().chopped(200));
    }
    const QString empty = path("vazio.pdf");
    QFile(empty).open(QIODevice::WriteOnly);
    const QString missing = path("nao-existe.pdf");

    const QString out = path("saida.pdf");
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    EXPECT_EQ(errorOf({a, missing}, out), QStringLiteral("Arquivo PDF não encontrado: \"%1\".").arg(missing));
    EXPECT_EQ(errorOf({dir.path()}, out), QStringLiteral("Arquivo PDF não encontrado: \"%1\".").arg(dir.path()));
    EXPECT_TRUE(errorOf({a, garbage}, out).startsWith(QStringLiteral("Arquivo PDF inválido: \"%1\"").arg(garbage)));
    EXPECT_TRUE(errorOf({b, truncated}, out).startsWith(QStringLiteral("Arquivo PDF inválido: \"%1\"").arg(truncated)));
    EXPECT_TRUE(errorOf({empty, a}, out).startsWith(QStringLiteral("Arquivo PDF inválido: \"%1\"").arg(empty)));
    EXPECT_EQ(errorOf({}, out), QStringLiteral("Nenhum arquivo PDF para mesclar."));
    // A failed merge leaves the previous output as it was.
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("anterior"));
}

TEST_F(MergePdfsTest, ReportsAnOutputItCannotWrite)
{
    const QString out = path("sem-pasta/saida.pdf");
    EXPECT_TRUE(errorOf({a}, out).startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(out)));
}

} // namespace
