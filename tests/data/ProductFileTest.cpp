/*
 * Checks what CProductMgr makes of product files by writing a file for each case, loading it and
 * comparing a flat text of ids, codes, descriptions and sizes. The cases share one file name but
 * get a new manager each, so no products carry over from one case to the next.
 */
#include "DataFolderFixture.h"

#include "data/ProductMgr.h"
#include "data/RecordFields.h"

#include <gtest/gtest.h>

#include <string>

class ProductFileTest : public DataFolderFixture {};

namespace {

// "id|code|description|size id:code,..." of every product, in list order.
std::string Read(const CProductMgr& products)
{
    std::string out;
    for (const auto& product : products) {
        out += FormatWhole(product->GetId()) + "|" + product->GetCode() + "|" + product->GetDescription() + "|";
        for (const ProductSize& size : product->GetSizes())
            out += FormatWhole(size.id) + ":" + size.code + ",";
        out += ";";
    }
    return out;
}

}  // namespace

// A plain file is read without its tree, any other through it: both give
// the same products, and a file that does not parse gives none.
TEST_F(ProductFileTest, PlainAndOtherFilesGiveTheProductsTheParserGives)
{
    struct Case {
        std::string products;  // inside <Ps>
        int result;
        std::string read;
    };
    // Texts are unescaped twice here, so A&amp;amp;B in the file comes out as A&B. A missing
    // number reads as 0, the first of two equal attributes counts, and a comment or stray text
    // among the sizes adds an empty size, printed as "0:,".
    const Case cases[] = {
        {"\n <P PID=\"7\" C=\"A&amp;amp;B\" D=\"  Kittel wei\xDF\"><Ss>\n<S I=\"1\" C=\"S\"/><S I=\"2\" C=\"M\"></S>"
         "</Ss></P>\n",
         1, "7|A&B|Kittel wei\xC3\x9F|1:S,2:M,;"},
        {"<P PID=\"7\" PID=\"8\" C='x' D=\"&lt;b&gt;\"/>", 1, "7|x|<b>|;"},
        {"<P C=\"x\"><Ss/></P><Q PID=\"2\"></Q>", 1, "0|x||;2|||;"},
        {"<P PID=\"7\" D=\"caf&#233;\"><Ss><S I=\"1\"/><!-- c --><S I=\"2\" C=\"x\"/></Ss></P>", 1,
         "7||caf\xC3\xA9|1:,0:,2:x,;"},
        {"<P PID=\"7\"><Ss>x<S I=\"1\"/></Ss></P>", 1, "7|||0:,1:,;"},
        {"<P PID=\"7\"><X/><Ss><S I=\"1\"/></Ss><Ss><S I=\"2\"/></Ss></P>", 1, "7|||1:,;"},
        {"<P PID=\"7\" D=\"a\tb\"/>", 1, "7||a b|;"},
        {"<P PID=\"1\"></Q>", -1, ""},
        {"<P PID=\"1\"><Ss><S I=\"1\"></Ss></P>", -1, ""},
    };
    for (const Case& c : cases) {
        // The header declares ISO-8859-1, so the single byte DF has to come back as the UTF-8 pair
        // C3 9F.
        Put("Products_1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Ps>" + c.products + "</Ps>\r\n");
        CProductMgr products;
        EXPECT_EQ(products.Load("1"), c.result) << c.products;
        EXPECT_EQ(Read(products), c.read) << c.products;
    }
}
