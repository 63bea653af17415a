/*
 * Checks that invoiceMessage words the subject and the text message with the company's name when
 * the settings carry one, and without it when the settings are empty.
 */
#include <gtest/gtest.h>

#include "customer/billing.h"

namespace qv::Billing {
namespace {

TEST(InvoiceMessage, SubjectAndTextNameTheCompanyWhenThereIsOne) {
  const Json entry = {{"no", "1001"}, {"customer", "Dana"}, {"total", "$1,250.50"}};
  EXPECT_EQ(invoiceMessage(entry, {{"company", {{"name", "Brightline Painting"}}}}),
            Json({{"subject", "Invoice 1001 from Brightline Painting"},
                  {"text", "Invoice 1001 from Brightline Painting: $1,250.50."}}));
  EXPECT_EQ(invoiceMessage(entry, Json::object()),
            Json({{"subject", "Invoice 1001"}, {"text", "Invoice 1001: $1,250.50."}}));
}

}  // namespace
}  // namespace qv::Billing
