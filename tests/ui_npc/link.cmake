# The scripted server's library comes before the client, whose codec it uses.
set(test_link tovi_testserver tovi_client)
