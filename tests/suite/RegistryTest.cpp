// Creating components by programmatic identifier.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "suite/CommonDb.h"
#include "suite/CommonGen.h"
#include "suite/Component.h"
#include "suite/ErrorHandler.h"
#include "suite/FormColor.h"
#include "suite/MasterGridSetting.h"
#include "suite/UserAuditing.h"

namespace suite {
namespace {

// True when the object's dynamic type is T or a type derived from T; used as the type check for
// each case.
template <class T>
bool is(const std::shared_ptr<Component>& object) {
    return std::dynamic_pointer_cast<T>(object) != nullptr;
}

// One identifier to create, and the predicate its result must pass.
struct ProgIdCase {
    const char* progId;
    std::function<bool(const std::shared_ptr<Component>&)> hasExpectedType;
};

class CreateObjectTest : public ::testing::TestWithParam<ProgIdCase> {};

// Each spelling must yield a non-null object of the component's type, so the lookup ignores letter
// case.
TEST_P(CreateObjectTest, CreatesTheComponentWhateverTheLetterCase) {
    const ProgIdCase& c = GetParam();
    std::shared_ptr<Component> object = CreateObject(c.progId);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(c.hasExpectedType(object)) << c.progId;
}

// Every spelling the module uses, and a few more.
INSTANTIATE_TEST_SUITE_P(
    Spellings, CreateObjectTest,
    ::testing::Values(ProgIdCase{"CommonModule.ClsCommonDb", is<CommonDb>},
                      ProgIdCase{"CommonModule.clscommondb", is<CommonDb>},
                      ProgIdCase{"CommonModule.clsCommonDB", is<CommonDb>},
                      ProgIdCase{"commonmodule.clscommondb", is<CommonDb>},
                      ProgIdCase{"CommonModule.clsCommonGen", is<CommonGen>},
                      ProgIdCase{"COMMONMODULE.CLSCOMMONGEN", is<CommonGen>},
                      ProgIdCase{"Formcolor.clsFormcolor", is<FormColor>},
                      ProgIdCase{"FormColor.ClsFormColor", is<FormColor>},
                      ProgIdCase{"InventoryUserAuditing.clsUserAuditing", is<UserAuditing>},
                      ProgIdCase{"inventoryuserauditing.clsuserauditing", is<UserAuditing>},
                      ProgIdCase{"MasterGridSetting.clsMasterGridSetting", is<MasterGridSetting>},
                      ProgIdCase{"mastergridsetting.CLSMASTERGRIDSETTING", is<MasterGridSetting>},
                      ProgIdCase{"ErrorHandler.ErrorDetails", is<ErrorDetails>},
                      ProgIdCase{"errorhandler.errordetails", is<ErrorDetails>}));

TEST(CreateObjectTest, UnknownIdentifiersCannotBeCreated) {
    // Near misses: a longer class name, the module name alone, empty text, an identifier of no
    // component, a leading space, and an underscore in place of the dot. None of them is trimmed
    // or partly matched.
    for (const char* progId : {"CommonModule.ClsCommonDbX", "CommonModule", "", "Crystal.CRPE.Application",
                               " CommonModule.ClsCommonDb", "ErrorHandler_ErrorDetails"}) {
        try {
            CreateObject(progId);
            // ADD_FAILURE is used rather than FAIL, so the loop goes on to try the remaining
            // identifiers.
            ADD_FAILURE() << "created '" << progId << "'";
        } catch (const vb::RuntimeError& e) {
            // Each refusal is runtime error 429 with its fixed message.
            EXPECT_EQ(e.number(), 429) << progId;
            EXPECT_STREQ(e.what(), "ActiveX component can't create object");
        }
    }
}

// Two creations under different spellings give separate objects. Setting strTableName on the first
// leaves the second's empty.
TEST(CreateObjectTest, EveryCreationIsANewObject) {
    auto first = CreateObject<CommonDb>("CommonModule.ClsCommonDb");
    auto second = CreateObject<CommonDb>("commonmodule.clscommondb");
    first->strTableName = "aGodown";
    EXPECT_NE(first, second);
    EXPECT_EQ(second->strTableName, "");
}

// The typed form checks the created object against the requested type and raises a type mismatch
// instead of returning null.
TEST(CreateObjectTest, TypedCreationRefusesAnotherComponentsType) {
    try {
        CreateObject<CommonDb>("CommonModule.clsCommonGen");
        FAIL() << "expected a type mismatch";
    } catch (const vb::RuntimeError& e) {
        EXPECT_EQ(e.number(), vb::kErrTypeMismatch);
    }
}

// progId() gives the canonical spelling whatever letter case was used to create the component.
TEST(CreateObjectTest, ComponentsKnowTheirIdentifier) {
    EXPECT_EQ(CreateObject("commonmodule.clscommondb")->progId(), "CommonModule.ClsCommonDb");
    EXPECT_EQ(CreateObject("errorhandler.errordetails")->progId(), "ErrorHandler.ErrorDetails");
}

}  // namespace
}  // namespace suite
