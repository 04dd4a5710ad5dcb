#!/usr/bin/env python3
"""The sandbox program as a client made from its description sees it: zeep reads the WSDL (GET
...?wsdl), calls all five operations and sends the header elements unqualified, as the window does.

Usage: ZeepClientTest.py CAMPAIGN_SANDBOX [unittest options]
"""

import datetime
import re
import subprocess
import sys
import tempfile
import unittest

import requests
import zeep
from lxml import etree
from zeep.plugins import HistoryPlugin
from zeep.transports import Transport

SERVICE_NAMESPACE = "https://adwords.google.com/api/adwords/v4"
ACCOUNT = {"email": "zeep@example.com", "password": "pw & <secret>", "token": "ZEEP-TOKEN"}
# No --client-email: the account is no manager's, and the header's clientEmail is empty.
HEADER = {"email": ACCOUNT["email"], "clientEmail": "", "password": ACCOUNT["password"],
          "useragent": "zeep", "token": ACCOUNT["token"]}

PROGRAM = None


class ThroughTheDescription(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        ca_file = cls.folder.name + "/ca.pem"
        arguments = [PROGRAM, "--port", "0", "--write-ca", ca_file]
        for option, value in ACCOUNT.items():
            arguments += ["--" + option, value]
        cls.sandbox = subprocess.Popen(arguments, stdout=subprocess.PIPE)
        base_uri = cls.sandbox.stdout.readline().decode().strip()
        session = requests.Session()
        session.verify = ca_file
        session.trust_env = False  # a CA bundle named in the environment would replace ca_file
        cls.history = HistoryPlugin()
        cls.client = zeep.Client(base_uri + "/CampaignService?wsdl", transport=Transport(session=session),
                                 plugins=[cls.history])
        cls.service = cls.client.service

    @classmethod
    def tearDownClass(cls):
        cls.sandbox.terminate()
        cls.sandbox.wait(10)
        cls.folder.cleanup()

    def sent(self):
        return self.history.last_sent["envelope"]

    def received_figures(self):
        """The reply's SOAP Header, which the description leaves out (its elements need no understanding)."""
        header = self.history.last_received["envelope"].find("{http://schemas.xmlsoap.org/soap/envelope/}Header")
        return {etree.QName(element).localname: element.text for element in header}

    def test_header_elements_and_parameters_go_unqualified_as_the_window_sends_them(self):
        self.service.getAllAdWordsCampaigns(dummy=1, _soapheaders=HEADER)
        envelope = self.sent()
        header = envelope.find("{http://schemas.xmlsoap.org/soap/envelope/}Header")
        self.assertEqual([element.tag for element in header],
                         ["email", "clientEmail", "password", "useragent", "token"])
        operation = envelope.find("{http://schemas.xmlsoap.org/soap/envelope/}Body")[0]
        self.assertEqual(operation.tag, "{%s}getAllAdWordsCampaigns" % SERVICE_NAMESPACE)
        self.assertEqual([element.tag for element in operation], ["dummy"])

    def test_listing_holds_the_samples_and_the_figures(self):
        listed = self.service.getAllAdWordsCampaigns(dummy=1, _soapheaders=HEADER)
        campaigns = {campaign.id: campaign for campaign in listed}
        self.assertGreaterEqual(len(campaigns), 6)
        spring = campaigns[1001]
        self.assertEqual((spring.name, spring.status, spring.dailyBudget), ("Spring Sale", "Active", 5000000))
        self.assertEqual((spring.startDay, spring.endDay), (datetime.date(2005, 1, 1), datetime.date(2005, 6, 30)))
        self.assertEqual(spring.languageTargeting.languages, ["en", "fr"])
        self.assertEqual(spring.geoTargeting.countries, ["US", "CA"])
        self.assertIs(spring.enableSeparateContentBids, False)
        self.assertIsNone(campaigns[1002].endDay)
        self.assertEqual(campaigns[1002].name, "Fish & Chips <Lunch>")
        figures = self.received_figures()
        self.assertEqual((figures["operations"], figures["units"]), (str(len(campaigns)), str(len(campaigns))))
        self.assertRegex(figures["requestId"], "^[0-9a-f]{32}$")

    def test_flag_is_answered_for_the_campaign_id(self):
        answers = [self.service.getOptimizeAdServing(id=campaign, _soapheaders=HEADER)
                   for campaign in (1001, 1002)]
        self.assertEqual(answers, [True, False])

    def test_statistics_come_in_the_order_of_their_ids(self):
        records = self.service.getCampaignStats(campaignIds=[1003, 1001], startDay=datetime.date(2005, 1, 31),
                                                endDay=datetime.date(2005, 2, 1), inPST=False,
                                                _soapheaders=HEADER)
        self.assertEqual([record.id for record in records], [1003, 1001])
        for record in records:
            self.assertGreaterEqual(record.impressions, record.clicks)
            self.assertGreaterEqual(record.clicks, record.conversions)
            self.assertTrue(record.averagePosition == 0 or 1 <= record.averagePosition < 10)
        self.assertEqual(self.received_figures()["operations"], "2")

    def test_an_update_shows_in_the_next_listing(self):
        self.service.updateCampaign(campaign={"id": 1004, "name": "Garden Tools Renamed",
                                              "geoTargeting": {"_value_1": [{"metros": "807"}]},
                                              "endDay": "2005-10-31"}, _soapheaders=HEADER)
        listed = {campaign.id: campaign for campaign in
                  self.service.getAllAdWordsCampaigns(dummy=1, _soapheaders=HEADER)}
        self.assertEqual(listed[1004].name, "Garden Tools Renamed")
        self.assertEqual(listed[1004].geoTargeting.metros, ["807"])
        self.assertEqual(listed[1004].endDay, datetime.date(2005, 10, 31))

    def test_an_addition_gives_the_new_campaign_with_its_id(self):
        added = self.service.addCampaign(campaign={"dailyBudget": 1000000, "name": "APITestAdd",
                                                   "status": "Paused"},
                                         _soapheaders=HEADER)
        self.assertGreater(added.id, 1006)
        self.assertEqual((added.name, added.status, added.dailyBudget), ("APITestAdd", "Paused", 1000000))
        self.assertIsNone(added.startDay)

    def test_a_refusal_is_a_fault_with_its_api_exception(self):
        with self.assertRaises(zeep.exceptions.Fault) as raised:
            self.service.getOptimizeAdServing(id=4242, _soapheaders=HEADER)
        fault = raised.exception
        self.assertEqual(fault.code, "soapenv:Server.userException")
        self.assertEqual(fault.message, "there is no campaign with id 4242")
        exception = fault.detail.find("{%s}ApiException" % SERVICE_NAMESPACE)
        self.assertEqual([(etree.QName(field).localname, field.text) for field in exception],
                         [("code", "13"), ("message", "there is no campaign with id 4242"), ("trigger", "4242")])

    def test_a_wrong_password_is_refused_naming_it_but_not_its_text(self):
        with self.assertRaises(zeep.exceptions.Fault) as raised:
            self.service.getAllAdWordsCampaigns(dummy=1, _soapheaders=dict(HEADER, password="guessed"))
        self.assertEqual(raised.exception.message, "wrong credential: password")
        self.assertNotIn("guessed", etree.tostring(raised.exception.detail).decode())


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
